/*
 * Measures, compares and draws a mesh through OpenGL's client vertex arrays. Each draw entry point
 * checks that its positions or corners cover faceCount faces, points the vertex array at the
 * positions and passes the texture coordinates and corners on to DrawRuns. DrawRuns cuts the runs
 * around the empty stretches into m_drawOrder, groups them by texture where the order cannot show,
 * and sends the pieces to DrawFaces. FindEmptyFaces has to run again whenever the faces change,
 * since draws trust its stretches. Draws are const yet rewrite m_drawOrder, so one mesh must not
 * be drawn from two threads at once.
 */
#include "torvStatic/Models/MeshData.h"

#include "torvStatic/Models/BufferObject.h"
#include "torvStatic/Models/PositionBuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <span>

void MeshData::GetSizeXYZ(float& x, float& y, float& z) const
{
    x = m_boxSize.x;
    y = m_boxSize.y;
    z = m_boxSize.z;
}

void MeshData::GetHalfExtentXYZ(float& x, float& y, float& z) const
{
    x = m_halfSize.x;
    y = m_halfSize.y;
    z = m_halfSize.z;
}

// Both corners start at the origin, so a first point (2, 3, -1) gives the corners (0, 0, -1) and
// (2, 3, 0), the size (2, 3, 1) and the half size (1, 1.5, 0.5).
void MeshData::WidenBox(const Vector3& point)
{
    m_boxMin = {std::min(m_boxMin.x, point.x), std::min(m_boxMin.y, point.y), std::min(m_boxMin.z, point.z)};
    m_boxMax = {std::max(m_boxMax.x, point.x), std::max(m_boxMax.y, point.y), std::max(m_boxMax.z, point.z)};
    m_boxSize = m_boxMax - m_boxMin;
    m_halfSize = m_boxSize * 0.5f;
}

// Floats are compared exactly, without a tolerance, so a NaN anywhere makes two meshes differ.
bool MeshData::SameShapeAs(const MeshData& other) const
{
    const auto sameTexture = [](const TextureRecord& a, const TextureRecord& b) {
        return a.name == b.name && a.glName == b.glName;
    };
    // The size and half size are computed from the two box corners, so comparing the corners
    // covers them too.
    const auto samePoint = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return flags == other.flags && vertexCount == other.vertexCount && faceCount == other.faceCount &&
           textureCount == other.textureCount && layerCount == other.layerCount && vertices == other.vertices &&
           faces == other.faces && trianglePositions == other.trianglePositions && texCoords == other.texCoords &&
           faceRecords == other.faceRecords &&
           std::equal(textures.begin(), textures.end(), other.textures.begin(), other.textures.end(), sameTexture) &&
           runs == other.runs && faceNormals == other.faceNormals && emptyFaces == other.emptyFaces &&
           samePoint(m_boxMin, other.m_boxMin) &&
           samePoint(m_boxMax, other.m_boxMax);
}

void MeshData::SetModelTextureParameters(uint32_t glName)
{
    if (glName == 0)
        return;
    // The texture stays bound on return. DrawRuns calls this between binding a texture and drawing
    // with it, and relies on that.
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

bool MeshData::TextureHasNoAlpha(uint32_t glName)
{
    if (glName == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, glName);
    // Starts at 1 so that a query that fails and writes nothing counts as having alpha, the answer
    // that claims less.
    GLint alphaBits = 1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    return alphaBits == 0;
}

// Looks at the texture table first: one uploaded texture with alpha gives false even if no face
// uses it. Then every corner record of layer 0 must name one of the mesh's own textures or none. A
// mesh without textures or records gives true.
bool MeshData::DrawsOpaque() const
{
    if (std::any_of(textures.begin(), textures.end(),
                    [](const TextureRecord& texture) { return texture.glName != 0 && !texture.opaque; }))
        return false;
    return std::all_of(faceRecords[0].begin(), faceRecords[0].end(),
                       [this](const FaceTexture& face) { return IsOwnTexture(face.glName); });
}

bool MeshData::IsOwnTexture(uint32_t glName) const
{
    // No texture counts as the mesh's own: DrawRuns then sets no parameters for it, and
    // DrawsOpaque accepts untextured faces.
    if (glName == 0)
        return true;
    // Asked for every run of every draw: a plain walk over the few records, which a
    // build without optimisation runs several times faster than an algorithm's.
    const TextureRecord* own = textures.data();
    for (size_t texture = 0, count = textures.size(); texture < count; ++texture)
        if (own[texture].glName == glName)
            return true;
    return false;
}

size_t MeshData::DrawnFaceCount() const
{
    // A negative count cast straight to size_t would become huge; as 0 it makes the draws return
    // early.
    return static_cast<size_t>(std::max(faceCount, 0));
}

// Measures each stretch of faces whose three corners are the same number. Forty of them from face
// 10 on are kept as {10, 40}; 31 in a row are passed over, being under the limit of 32.
void MeshData::FindEmptyFaces()
{
    emptyFaces.clear();
    // Bounded by the face list as well as by faceCount, so the corner reads below stay inside the
    // list.
    const size_t faceTotal = std::min(DrawnFaceCount(), faces.size() / 3);
    for (size_t face = 0; face < faceTotal;) {
        size_t end = face;
        while (end < faceTotal && faces[end * 3] == faces[end * 3 + 1] && faces[end * 3] == faces[end * 3 + 2])
            ++end;
        if (end - face >= kFewestEmptyFacesLeftOut)
            emptyFaces.push_back({static_cast<uint32_t>(face), static_cast<uint32_t>(end - face)});
        // At a face that is not empty, end has not moved, so the walk must step on by one itself
        // or it would never finish.
        face = std::max(end, face + 1);
    }
}

// A run of faces 0 to 99 that meets the empty stretch {10, 40} becomes two pieces, {0, 10} and
// {50, 50}. Runs must come in ascending order, with `empty` starting at 0 for the first, because
// stretches already passed are not looked at again.
void MeshData::AddRunLeavingOutEmptyFaces(size_t firstFace, size_t length, uint32_t glName, size_t& empty) const
{
    const size_t end = firstFace + length;
    while (firstFace < end) {
        while (empty < emptyFaces.size() && size_t{emptyFaces[empty].first} + emptyFaces[empty].count <= firstFace)
            ++empty;
        const bool meetsEmpty = empty < emptyFaces.size() && emptyFaces[empty].first < end;
        // A stretch that began in the run before lies partly ahead of firstFace; the piece then
        // has no faces and is not added.
        const size_t pieceEnd = meetsEmpty ? std::max<size_t>(firstFace, emptyFaces[empty].first) : end;
        if (pieceEnd > firstFace)
            m_drawOrder.push_back({firstFace, pieceEnd - firstFace, glName, 0});
        if (!meetsEmpty)
            return;
        // Goes on behind the stretch, or stops at the run's end. `empty` is not moved here: a
        // stretch reaching into the next run must still be found there.
        firstFace = std::min(end, size_t{emptyFaces[empty].first} + emptyFaces[empty].count);
    }
}

const float* MeshData::CornerCoordinates(size_t faceTotal, const std::vector<float>* uv) const
{
    const std::vector<float>& coordinates = uv ? *uv : texCoords[0];
    // Two floats for each of three corners: 10 faces need 60. On null DrawRuns leaves texturing
    // out.
    return coordinates.size() >= faceTotal * 6 ? coordinates.data() : nullptr;
}

void MeshData::DrawTriangles(const std::vector<float>& positions, const std::vector<float>* uv) const
{
    const size_t faceTotal = DrawnFaceCount();
    // Three floats for each of three corners: 100 faces need 900. With fewer, nothing is drawn, as
    // OpenGL would read past the end of the array.
    if (faceTotal == 0 || positions.size() < faceTotal * 9)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    DrawRuns(faceTotal, {.uv = CornerCoordinates(faceTotal, uv)});
    glDisableClientState(GL_VERTEX_ARRAY);
}

void MeshData::DrawTriangles(const PositionBuffer& positions) const
{
    const size_t faceTotal = DrawnFaceCount();
    if (faceTotal == 0 || !positions.IsFilled() || positions.FloatCount() < faceTotal * 9)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, positions.Name());
    glEnableClientState(GL_VERTEX_ARRAY);
    // With a buffer bound the pointer is an offset into it, so null means its first byte.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    // The vertex array keeps the buffer it was pointed at; the texture coordinates,
    // which game objects change in place, still come from memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    DrawRuns(faceTotal, {.uv = CornerCoordinates(faceTotal, nullptr)});
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The corners name vertices, so each number must lie within both `positions` and `uv`; the check
// here is on how many corners there are.
void MeshData::DrawIndexedTriangles(const std::vector<float>& positions, const std::vector<float>& uv,
                                    const std::vector<uint32_t>& corners) const
{
    const size_t faceTotal = DrawnFaceCount();
    if (faceTotal == 0 || corners.size() < faceTotal * 3)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    DrawRuns(faceTotal, {.uv = uv.size() >= 2 ? uv.data() : nullptr, .corners = corners.data()});
    glDisableClientState(GL_VERTEX_ARRAY);
}

void MeshData::DrawIndexedTriangles(const BufferObject& positions, const BufferObject& uv,
                                    const BufferObject& corners) const
{
    const size_t faceTotal = DrawnFaceCount();
    // Measured in bytes: 100 faces need 1200. An unfilled `uv` does not stop the draw, it only
    // makes it untextured.
    if (faceTotal == 0 || !positions.IsFilled() || corners.Bytes() < faceTotal * 3 * sizeof(uint32_t))
        return;
    positions.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    positions.Unbind();  // the vertex array keeps the buffer it was pointed at
    DrawRuns(faceTotal, {.uvBuffer = uv.IsFilled() ? &uv : nullptr, .cornerBuffer = &corners});
    glDisableClientState(GL_VERTEX_ARRAY);
}

void MeshData::DrawRuns(size_t faceTotal, const RunSources& sources) const
{
    // The loop below reads the record of each run's first face, so texturing also needs three
    // records for every face drawn.
    const bool textured = (sources.uv || sources.uvBuffer) && faceRecords[0].size() >= faceTotal * 3;
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (sources.uvBuffer) {
            sources.uvBuffer->Bind();
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
            sources.uvBuffer->Unbind();
        } else {
            glTexCoordPointer(2, GL_FLOAT, 0, sources.uv);
        }
    }
    // Unlike the array pointers, the corner buffer is looked up at each glDrawElements, so it
    // stays bound until the last run is drawn. Left bound after that, it would turn a later draw's
    // corner pointer into an offset.
    if (sources.cornerBuffer)
        sources.cornerBuffer->Bind();
    // A mesh without textures has no runs: it is drawn as one run with no texture.
    const uint16_t wholeMesh = static_cast<uint16_t>(std::min<size_t>(faceTotal, 0xFFFF));
    const std::span<const uint16_t> drawRuns =
        (textured && !runs.empty()) ? std::span<const uint16_t>(runs) : std::span<const uint16_t>(&wholeMesh, 1);
    // The mesh's own list, kept between draws: a draw allocates nothing.
    std::vector<Run>& order = m_drawOrder;
    order.clear();
    size_t firstFace = 0, empty = 0;
    for (const uint16_t run : drawRuns) {
        if (firstFace >= faceTotal)
            break;
        // Runs that add up to more than faceTotal are cut: runs of 60 and 60 over 100 faces draw
        // 60 and 40.
        const size_t length = std::min<size_t>(run, faceTotal - firstFace);
        AddRunLeavingOutEmptyFaces(firstFace, length, textured ? faceRecords[0][firstFace * 3].glName : 0, empty);
        firstFace += length;
    }
    // The texture bound before the draw, once asked: the texture the last mesh ended
    // with, which a run of this one may start with.
    GLint bound = -1;
    // With a single texture there is nothing to group, so OpenGL is not asked and `bound` stays
    // -1, which makes the first run bind its texture.
    if (SeveralTextures(order) && DrawOrderCannotShow()) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        GroupByTexture(order, static_cast<GLuint>(bound));
    }

    GLuint checked = 0;  // the last texture known to have the model's parameters
    for (size_t i = 0; i < order.size(); ++i) {
        const GLuint glName = order[i].glName;
        // Binds only on a change: the first run is compared with the texture found bound, later
        // ones with the run before.
        if (i == 0 ? static_cast<GLint>(glName) != bound : glName != order[i - 1].glName)
            glBindTexture(GL_TEXTURE_2D, glName);
        // Neighbouring runs with the same outside texture set its parameters once.
        if (glName != checked && !IsOwnTexture(glName))
            SetModelTextureParameters(glName);
        checked = glName;
        DrawFaces(order[i].firstFace, order[i].length, sources);
    }
    if (sources.cornerBuffer)
        sources.cornerBuffer->Unbind();
    if (textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

bool MeshData::SeveralTextures(const std::vector<Run>& order)
{
    // An empty order gives false; front() is then never called.
    return std::any_of(order.begin(), order.end(),
                       [&order](const Run& run) { return run.glName != order.front().glName; });
}

// Blended triangles, stencil counts, or triangles drawn over one another without the
// depth test show the order they came in.
bool MeshData::DrawOrderCannotShow()
{
    if (glIsEnabled(GL_BLEND) || glIsEnabled(GL_STENCIL_TEST) || !glIsEnabled(GL_DEPTH_TEST))
        return false;
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // Zero is neither accepted function, so a query that writes nothing leads to the answer false.
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    return depthWrites == GL_TRUE && (depthFunc == GL_LESS || depthFunc == GL_LEQUAL);
}

// The runs of each texture one after another: the texture already bound first, then
// the others in the order they first come; the runs of one texture keep their order. In
// place, by insertion: a mesh has a few runs.
void MeshData::GroupByTexture(std::vector<Run>& order, uint32_t bound)
{
    // A run's group is one more than the index of the first run with its texture, or 0 for the
    // bound texture. Textures 5, 7, 5, 9 with 9 bound get the groups 1, 2, 1, 0 and are drawn as
    // 9, 5, 5, 7. All groups are numbered before any run moves, because they are made from
    // positions.
    for (size_t i = 0; i < order.size(); ++i) {
        size_t first = 0;
        while (order[first].glName != order[i].glName)
            ++first;
        order[i].group = order[i].glName == bound ? 0 : first + 1;
    }
    // Only a strictly greater group is swapped, which keeps the runs of one texture in their
    // order.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j - 1].group > order[j].group; --j)
            std::swap(order[j - 1], order[j]);
}

void MeshData::DrawFaces(size_t firstFace, size_t count, const RunSources& sources)
{
    // 768 corners make 256 faces, so a run of 600 faces goes out as 256, 256 and 88.
    constexpr size_t kMaxFaces = kMaxCornersPerDraw / 3;
    for (size_t drawn = 0; drawn < count; drawn += kMaxFaces) {
        const size_t face = firstFace + drawn;
        const auto corners = static_cast<GLsizei>(std::min(kMaxFaces, count - drawn) * 3);
        if (sources.cornerBuffer)  // an offset into the bound buffer, in the pointer's place
            glDrawElements(GL_TRIANGLES, corners, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(face * 3 * sizeof(uint32_t)));
        else if (sources.corners)
            glDrawElements(GL_TRIANGLES, corners, GL_UNSIGNED_INT, sources.corners + face * 3);
        else
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(face * 3), corners);
    }
}
