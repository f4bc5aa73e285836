/*
 * Turns a mesh into draw vertices that pair one position with one pair of texture coordinates, so
 * that a pose can be drawn through corner indices. The constructor fixes that layout; for each
 * pose AddCopies, then AddExtras for a model with its own coordinates, fill in the positions the
 * indices expect, in that order. Changed coordinates are first tried in place by Retexture, and
 * LayOut renumbers the extra vertices when that returns false. Both clear the sent flags for what
 * they change, and SendOwn reads those flags at the next buffered draw to upload only what is
 * stale.
 */
#include "torvStatic/Models/KeyFrameShape.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>

namespace {

template <typename T>
size_t HashOfBytes(const std::vector<T>& values)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)));
}

// The face list and the first layer's texture coordinates tell meshes apart well enough
// for a hash; equal hashes are compared whole.
size_t HashOf(const MeshData& mesh)
{
    return HashOfBytes(mesh.faces) ^ (HashOfBytes(mesh.texCoords[0]) * 31u) ^ static_cast<size_t>(mesh.faceCount);
}

// Coordinates are compared by bit pattern, so a NaN equals itself and can be part of an ordered
// map key. With float comparison a NaN would never match its own draw vertex. 0.0f and -0.0f count
// as different here.
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool KeyFrameShape::CanIndex(const MeshData& mesh)
{
    // A negative face count is taken as zero, which needs no entries and passes. Entries past the
    // last face are not looked at: with 2 faces only the first 6 count.
    const size_t corners = static_cast<size_t>(std::max(mesh.faceCount, 0)) * 3;
    return mesh.faces.size() >= corners &&
           std::all_of(mesh.faces.begin(), mesh.faces.begin() + static_cast<std::ptrdiff_t>(corners),
                       [&mesh](int32_t vertex) { return vertex >= 0 && vertex < mesh.vertexCount; });
}

// A vertex keeps the texture coordinates of the first corner that uses it; a corner that
// gives it others draws from a copy, one copy for each other pair of coordinates.
KeyFrameShape::KeyFrameShape(MeshData mesh) : m_mesh(std::move(mesh))
{
    // The mesh must pass CanIndex first: the face entries index the arrays below without another
    // check.
    m_vertexCount = static_cast<size_t>(std::max(m_mesh.vertexCount, 0));
    const size_t corners = static_cast<size_t>(std::max(m_mesh.faceCount, 0)) * 3;
    const std::vector<float>& uv = m_mesh.texCoords[0];
    // Coordinates too few for every corner make the whole mesh untextured. m_drawUv then stays
    // empty, which is what Retexture, LayOut and Draw test for.
    const bool textured = uv.size() >= corners * 2;
    m_corners.reserve(corners);
    if (!textured) {
        m_corners.assign(m_mesh.faces.begin(), m_mesh.faces.begin() + static_cast<std::ptrdiff_t>(corners));
        return;
    }
    m_drawUv.assign(m_vertexCount * 2, 0.0f);
    std::vector<bool> placed(m_vertexCount, false);
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> copyOf;  // vertex, u, v -> draw vertex
    for (size_t corner = 0; corner < corners; ++corner) {
        const auto vertex = static_cast<uint32_t>(m_mesh.faces[corner]);
        const float u = uv[corner * 2];
        const float v = uv[corner * 2 + 1];
        if (!placed[vertex]) {
            placed[vertex] = true;
            m_drawUv[vertex * 2] = u;
            m_drawUv[vertex * 2 + 1] = v;
        }
        if (Bits(m_drawUv[vertex * 2]) == Bits(u) && Bits(m_drawUv[vertex * 2 + 1]) == Bits(v)) {
            m_corners.push_back(vertex);
            continue;
        }
        // A new copy takes the next free number, read before m_copies grows. With 4 vertices,
        // vertex 2 first met at (0, 0) keeps that pair; a corner giving it (1, 0) makes draw
        // vertex 4, and later corners with vertex 2 and (1, 0) find 4 again.
        const auto [found, added] =
            copyOf.try_emplace({vertex, Bits(u), Bits(v)}, static_cast<uint32_t>(DrawVertexCount()));
        if (added) {
            m_copies.push_back(vertex);
            m_drawUv.push_back(u);
            m_drawUv.push_back(v);
        }
        m_corners.push_back(found->second);
    }
}

void KeyFrameShape::AddCopies(std::vector<float>& positions, size_t vertexFloats) const
{
    positions.resize(DrawVertexCount() * 3);
    // resize zeroes only the floats it adds, so a reused vector could still hold an older pose
    // here. With 4 vertices and 9 blended floats, floats 9 to 11 are cleared and the copies start
    // at 12.
    std::fill(positions.begin() + static_cast<std::ptrdiff_t>(std::min(vertexFloats, m_vertexCount * 3)),
              positions.begin() + static_cast<std::ptrdiff_t>(m_vertexCount * 3), 0.0f);
    float* copy = positions.data() + m_vertexCount * 3;
    for (const uint32_t vertex : m_copies) {
        std::copy_n(positions.data() + size_t{vertex} * 3, 3, copy);
        copy += 3;
    }
}

void KeyFrameShape::Draw(const std::vector<float>& positions) const
{
    // Too few positions draw nothing, since the corners would index past their end.
    if (positions.size() >= DrawVertexCount() * 3)
        m_mesh.DrawIndexedTriangles(positions, m_drawUv, m_corners);
}

const float* KeyFrameShape::CornerUv(const OwnStretches& uv, size_t corner) const
{
    // A stretch wins over the mesh's coordinates. One that starts at corner 6 with 12 floats ends
    // before corner 12, and corner 8 reads its floats 4 and 5.
    for (const OwnStretch& stretch : uv)
        if (corner >= stretch.firstCorner && corner < stretch.EndCorner())
            return stretch.uv.data() + (corner - stretch.firstCorner) * 2;
    const std::vector<float>& mesh = m_mesh.texCoords[0];
    return corner < mesh.size() / 2 ? mesh.data() + corner * 2 : nullptr;
}

std::vector<uint32_t> KeyFrameShape::DrawCorners(const OwnCoordinates& own) const
{
    std::vector<uint32_t> corners = m_corners;
    for (const OwnCoordinates::ExtraCorner& extra : own.extraCorners)
        corners[extra.corner] = extra.drawVertex;
    return corners;
}

namespace {

// The extra corners of `own` from corner `first` on.
std::vector<KeyFrameShape::OwnCoordinates::ExtraCorner>::iterator ExtrasFrom(KeyFrameShape::OwnCoordinates& own,
                                                                               size_t first)
{
    // The binary search relies on extraCorners rising by corner, the order in which LayOut adds
    // them.
    return std::lower_bound(own.extraCorners.begin(), own.extraCorners.end(), first,
                            [](const auto& extra, size_t corner) { return extra.corner < corner; });
}

}  // namespace

bool KeyFrameShape::Retexture(const OwnStretches& uv, OwnCoordinates& own, size_t firstCorner,
                              size_t endCorner) const
{
    if (m_drawUv.empty())
        return true;  // an untextured mesh draws no coordinates
    const size_t corners = std::min({m_corners.size(), m_mesh.texCoords[0].size() / 2, endCorner});
    auto extra = ExtrasFrom(own, firstCorner);
    // This pass only checks, so that a false return leaves `own` as it was; the writing waits for
    // the second pass.
    for (size_t corner = firstCorner; corner < corners; ++corner) {
        if (extra != own.extraCorners.end() && extra->corner == corner) {
            ++extra;
            continue;  // an extra vertex takes any coordinates
        }
        const float* drawn = m_drawUv.data() + size_t{m_corners[corner]} * 2;
        const float* wanted = CornerUv(uv, corner);
        if (Bits(drawn[0]) != Bits(wanted[0]) || Bits(drawn[1]) != Bits(wanted[1]))
            return false;
    }
    for (extra = ExtrasFrom(own, firstCorner); extra != own.extraCorners.end() && extra->corner < corners; ++extra) {
        const size_t corner = extra->corner;
        // Extra vertices are numbered on from the shape's draw vertices: with 10 of those, draw
        // vertex 12 is the third extra and has floats 4 and 5.
        float* extraUv = own.extraUv.data() + (extra->drawVertex - DrawVertexCount()) * 2;
        const float* wanted = CornerUv(uv, corner);
        if (Bits(extraUv[0]) == Bits(wanted[0]) && Bits(extraUv[1]) == Bits(wanted[1]))
            continue;
        extraUv[0] = wanted[0];
        extraUv[1] = wanted[1];
        // Cleared only when a value really changed, so unchanged coordinates cost no upload. The
        // corners stay valid because no vertex number moves.
        own.uvSent = false;
    }
    return true;
}

void KeyFrameShape::LayOut(const OwnStretches& uv, OwnCoordinates& own) const
{
    // The old list is taken out before clearing, as the loop below needs it to see which corners
    // had an extra vertex.
    const std::vector<OwnCoordinates::ExtraCorner> before = std::move(own.extraCorners);
    own.extraCorners.clear();
    own.extraVertices.clear();
    own.extraUv.clear();
    own.uvSent = own.cornersSent = false;
    if (m_drawUv.empty())
        return;
    const size_t corners = std::min(m_corners.size(), m_mesh.texCoords[0].size() / 2);
    auto had = before.begin();  // the corners that had an extra vertex, met in order
    for (size_t corner = 0; corner < corners; ++corner) {
        const float* wanted = CornerUv(uv, corner);
        const float u = wanted[0];
        const float v = wanted[1];
        const float* shared = m_drawUv.data() + size_t{m_corners[corner]} * 2;
        const bool hadExtra = had != before.end() && had->corner == corner;
        if (hadExtra)
            ++had;
        if (!hadExtra && Bits(shared[0]) == Bits(u) && Bits(shared[1]) == Bits(v))
            continue;
        own.extraCorners.push_back(OwnCoordinates::ExtraCorner{
            static_cast<uint32_t>(corner), static_cast<uint32_t>(DrawVertexCount() + own.extraVertices.size())});
        own.extraVertices.push_back(static_cast<uint32_t>(m_mesh.faces[corner]));
        own.extraUv.push_back(u);
        own.extraUv.push_back(v);
    }
}

void KeyFrameShape::AddExtras(std::vector<float>& positions, const OwnCoordinates& own)
{
    // The extras must start at DrawVertexCount() * 3 floats, where LayOut's numbers point, so this
    // runs once per pose, on exactly what AddCopies left. Pointers are taken after the resize,
    // which may move the data.
    const size_t first = positions.size();
    positions.resize(first + own.extraVertices.size() * 3);
    float* extra = positions.data() + first;
    for (const uint32_t vertex : own.extraVertices) {
        std::copy_n(positions.data() + size_t{vertex} * 3, 3, extra);
        extra += 3;
    }
}

bool KeyFrameShape::SendOwn(OwnCoordinates& own) const
{
    // The shared part never changes: extra vertices as many as the buffer holds (their
    // coordinates moved in place, or a new layout of as many) go over their own part.
    const size_t sharedBytes = m_drawUv.size() * sizeof(float);
    const size_t extraBytes = own.extraUv.size() * sizeof(float);
    // Equal size means the shared part is already in place. With 10 draw vertices and 3 extras
    // that is 80 + 24 bytes, and only the last 24 are replaced. Another size, or a failed replace,
    // falls through to a full fill.
    if (!own.uvSent && own.uvBuffer.Bytes() == sharedBytes + extraBytes)
        own.uvSent = own.uvBuffer.Replace(sharedBytes, own.extraUv.data(), extraBytes);
    if (!own.uvSent) {
        std::vector<float> uv;
        uv.reserve(m_drawUv.size() + own.extraUv.size());
        uv.insert(uv.end(), m_drawUv.begin(), m_drawUv.end());
        uv.insert(uv.end(), own.extraUv.begin(), own.extraUv.end());
        own.uvSent = own.uvBuffer.Fill(uv.data(), uv.size() * sizeof(float), true);
    }
    if (!own.cornersSent) {
        const std::vector<uint32_t> corners = DrawCorners(own);
        own.cornersSent = own.cornerBuffer.Fill(corners.data(), corners.size() * sizeof(uint32_t), true);
    }
    // A failed upload leaves its flag false, so the next draw tries it again.
    return own.uvSent && own.cornersSent;
}

bool KeyFrameShape::Draw(const BufferObject& positions, OwnCoordinates* own) const
{
    if (!positions.IsFilled())
        return false;
    if (!m_cornerBuffer.IsFilled() &&
        !m_cornerBuffer.Fill(m_corners.data(), m_corners.size() * sizeof(uint32_t), false))
        return false;
    // An untextured mesh has no coordinates to fill, which does not count as a failure.
    if (!m_drawUv.empty() && !m_uvBuffer.IsFilled() &&
        !m_uvBuffer.Fill(m_drawUv.data(), m_drawUv.size() * sizeof(float), false))
        return false;
    // LayOut gives an untextured mesh no extra corners, so such a mesh takes the shared branch
    // even with `own` set.
    if (own && !own->extraCorners.empty()) {
        if (!SendOwn(*own))
            return false;
        m_mesh.DrawIndexedTriangles(positions, own->uvBuffer, own->cornerBuffer);
    } else {
        m_mesh.DrawIndexedTriangles(positions, m_uvBuffer, m_cornerBuffer);
    }
    return true;
}

std::shared_ptr<const KeyFrameShape> KeyFrameShapeCache::Share(MeshData mesh)
{
    // Has to come before the search: the loop uses what lock() returns without a null test, and an
    // expired entry would give null.
    std::erase_if(m_byHash, [](const auto& entry) { return entry.second.expired(); });
    const size_t hash = HashOf(mesh);
    const auto [first, last] = m_byHash.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (std::shared_ptr<const KeyFrameShape> inUse = it->second.lock(); inUse->Mesh().SameShapeAs(mesh))
            return inUse;
    // The hash was taken above because the mesh is moved from here. The map keeps only a weak
    // pointer, so the caller's pointer is what holds the shape alive.
    auto fresh = std::make_shared<const KeyFrameShape>(std::move(mesh));
    m_byHash.emplace(hash, fresh);
    return fresh;
}

size_t KeyFrameShapeCache::LiveCount() const
{
    // Expired entries stay in the map until the next Share, so the map's size would count too
    // many.
    return static_cast<size_t>(
        std::count_if(m_byHash.begin(), m_byHash.end(), [](const auto& entry) { return !entry.second.expired(); }));
}
