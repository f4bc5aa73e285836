/*
 * Turns a tile's gems and their shadows into one run of placed, coloured triangles and draws them
 * from client memory with the atlas bound. TakeModel comes first for each kind, since UseAtlas
 * moves the models' coordinates into their boxes and Reserve sizes the arrays by the larger model.
 * Draw then refills those arrays from the start on each call, gems before shadows, and Send passes
 * the filled part to OpenGL. The arrays are shared scratch space, so Draw changes them although it
 * is const.
 */
#include "Glowmarsh/objects/tiles/GemBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "Glowmarsh/objects/tiles/GemSet.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/View/CornerPlacement.h"

namespace {

// Where a gem's corners go: as glTranslatef to `origin`, the floor's tilt (FloorTilt::Apply)
// and a spin about y, called in that order, would put them.
CornerPlacement GemPlacement(const Vector3& origin, const FloorTilt& tilt, bool spins, float spinDegrees)
{
    CornerPlacement place;
    place.Move(origin.x, origin.y, origin.z);
    // As with OpenGL's matrix calls, the last turn reaches a corner first: it spins about the
    // gem's own upright axis, then leans with the floor, then moves into place.
    if (tilt.angle != 0.0f)
        place.Turn(tilt.aboutZ ? 2 : 0, tilt.angle);
    if (spins)
        place.Turn(1, spinDegrees);
    return place;
}

// The shadow square's corners as two triangles, in the order its run of quads drew them.
constexpr std::array<size_t, 6> kShadowTriangles{0, 1, 2, 0, 2, 3};

// The shadow square's texture coordinates, corner by corner, moved into `box`.
std::vector<float> ShadowUv(const GemAtlas::Box& box)
{
    std::vector<float> uv;
    for (const size_t corner : kShadowTriangles) {
        uv.push_back(box.U(ShadowQuad::kCorners[corner].u));
        uv.push_back(box.V(ShadowQuad::kCorners[corner].v));
    }
    return uv;
}

// The box that changes nothing, so coordinates from 0 to 1 stay as they are until UseAtlas
// supplies the real boxes.
constexpr GemAtlas::Box kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

// The second list copies the first, which relies on m_triangleShadowUv being declared ahead of
// m_cubeShadowUv.
GemBatch::GemBatch() : m_triangleShadowUv(ShadowUv(kWholeTexture)), m_cubeShadowUv(m_triangleShadowUv) {}

void GemBatch::TakeModel(GemKind kind, const MeshData* mesh)
{
    Model& model = kind == GemKind::Triangle ? m_triangle : m_cube;
    // Emptied before any check, so a missing or rejected mesh leaves no corners: its gems add
    // nothing to the batch, though their shadows are still drawn.
    model = Model{};
    if (!mesh || mesh->faceCount <= 0)
        return;
    const size_t corners = static_cast<size_t>(mesh->faceCount) * 3;
    const size_t vertices = mesh->vertices.size() / 3;
    // Every index is checked once here, so the copy below can read without checks. Two faces need
    // six indices, and with 12 vertex floats each must lie in 0 to 3.
    if (mesh->faces.size() < corners ||
        std::any_of(mesh->faces.begin(), mesh->faces.begin() + static_cast<ptrdiff_t>(corners),
                    [vertices](int32_t vertex) { return vertex < 0 || static_cast<size_t>(vertex) >= vertices; }))
        return;
    // From the vertices the faces name: a static mesh lets its corner list go once drawn.
    model.positions.reserve(corners * 3);
    // Shared vertices are written out once per corner, because texture coordinates come per corner
    // and drawing uses no index list. Two faces give 18 floats.
    for (size_t corner = 0; corner < corners; ++corner)
        for (size_t axis = 0; axis < 3; ++axis)
            model.positions.push_back(mesh->vertices[static_cast<size_t>(mesh->faces[corner]) * 3 + axis]);
    const bool textured = mesh->faceRecords[0].size() >= corners && mesh->texCoords[0].size() >= corners * 2;
    if (textured) {
        model.uv.assign(mesh->texCoords[0].begin(), mesh->texCoords[0].begin() + static_cast<ptrdiff_t>(corners * 2));
        // The first record's texture stands for the whole model.
        model.texture = mesh->faceRecords[0][0].glName;
    }
    MoveIntoBox(model, kWholeTexture);
}

void GemBatch::UseAtlas(uint32_t glName, const AtlasBoxes& boxes)
{
    m_atlas = glName;
    // The coordinates are worked out afresh from the model's own, not from the last result, so
    // another atlas can be set without the boxes compounding.
    MoveIntoBox(m_triangle, boxes.triangleGem);
    MoveIntoBox(m_cube, boxes.cubeGem);
    m_triangleShadowUv = ShadowUv(boxes.triangleShadow);
    m_cubeShadowUv = ShadowUv(boxes.cubeShadow);
}

void GemBatch::MoveIntoBox(Model& model, const GemAtlas::Box& box)
{
    const size_t corners = model.positions.size() / 3;
    const bool own = !model.uv.empty();
    model.atlasUv.resize(corners * 2);
    for (size_t corner = 0; corner < corners; ++corner) {
        // A model without coordinates samples the middle of its box at every corner. Where the box
        // was made from texture name 0 it holds white, so the slot's colour comes through
        // unchanged.
        model.atlasUv[2 * corner] = box.U(own ? model.uv[2 * corner] : 0.5f);
        model.atlasUv[2 * corner + 1] = box.V(own ? model.uv[2 * corner + 1] : 0.5f);
    }
}

void GemBatch::Reserve(size_t slots)
{
    // Any slot may hold either kind, so each gets room for the larger model and a shadow: with
    // models of 60 and 36 corners, every slot counts 60 plus the shadow's.
    const size_t gemCorners = std::max(m_triangle.positions.size(), m_cube.positions.size()) / 3;
    const size_t corners = slots * (gemCorners + kShadowCorners);
    m_positions.assign(corners * 3, 0.0f);
    m_uv.assign(corners * 2, 0.0f);
    m_colours.assign(corners * 4, 0.0f);
}

void GemBatch::Draw(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean, const Look& look) const
{
    // Counts corners, not floats: the same number is scaled by 3 for positions, 4 for colours and
    // 2 for texture coordinates.
    size_t filled = 0;
    for (const GemSlot& slot : slots)
        if (slot.inUse)
            filled += AddGem(slot, at, lean, look.gemAlpha, filled);
    // A second pass, so that every shadow comes after every gem in the arrays, and so in drawing
    // order.
    for (const GemSlot& slot : slots)
        if (slot.inUse)
            filled += AddShadow(slot, at, lean, look.shadowAlpha, filled);
    if (filled > 0)
        Send(filled);
    // As the shadows' run of quads left it, for whatever is drawn next.
    glColor4f(1.0f, 1.0f, 1.0f, look.shadowAlpha);
}

size_t GemBatch::AddGem(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha,
                        size_t filled) const
{
    const Model& model = ModelOf(slot.kind);
    const size_t corners = model.positions.size() / 3;
    // A gem that does not fit is left out whole and counts as no corners. Testing the positions
    // covers all three arrays, since Reserve sizes them from one corner count.
    if ((filled + corners) * 3 > m_positions.size())
        return 0;
    const CornerPlacement place =
        GemPlacement({at.x + slot.x, at.y + slot.y, at.z + slot.z}, lean.Tilt(slot.tilt), slot.spinOn, slot.spinAngle);
    for (size_t corner = 0; corner < corners; ++corner) {
        const float* from = &model.positions[3 * corner];
        const std::array<float, 3> placed = place.Place(from[0], from[1], from[2]);
        std::copy(placed.begin(), placed.end(), m_positions.begin() + static_cast<ptrdiff_t>(3 * (filled + corner)));
        float* colour = &m_colours[4 * (filled + corner)];
        colour[0] = slot.r;
        colour[1] = slot.g;
        colour[2] = slot.b;
        colour[3] = alpha;
    }
    std::copy(model.atlasUv.begin(), model.atlasUv.end(), m_uv.begin() + static_cast<ptrdiff_t>(2 * filled));
    return corners;
}

size_t GemBatch::AddShadow(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha,
                           size_t filled) const
{
    if ((filled + kShadowCorners) * 3 > m_positions.size())
        return 0;
    // Smaller the higher the gem floats over the height its shadow is sized at.
    const float half = (1.0f - (slot.y - slot.shadowRef) * 0.5f) * 0.35f;
    // The shadow lies at the slot's shadow level instead of the gem's height, but shares its tilt
    // and spin, with half a turn added.
    const CornerPlacement place = GemPlacement({at.x + slot.x, at.y + slot.shadowLevel, at.z + slot.z},
                                               lean.Tilt(slot.tilt), slot.spinOn, slot.spinAngle + 180.0f);
    for (size_t i = 0; i < kShadowCorners; ++i) {
        const ShadowQuad::Corner& corner = ShadowQuad::kCorners[kShadowTriangles[i]];
        // At the reference height the square is scaled by 0.35, one unit higher by 0.175, and two
        // units higher it shrinks to nothing.
        const std::array<float, 3> placed = place.Place(corner.x * half, 0.0f, corner.z * half);
        std::copy(placed.begin(), placed.end(), m_positions.begin() + static_cast<ptrdiff_t>(3 * (filled + i)));
        float* colour = &m_colours[4 * (filled + i)];
        // White leaves the shadow texture's colour alone under modulation; only the alpha comes
        // from the look.
        colour[0] = colour[1] = colour[2] = 1.0f;
        colour[3] = alpha;
    }
    const std::vector<float>& uv = slot.kind == GemKind::Triangle ? m_triangleShadowUv : m_cubeShadowUv;
    std::copy(uv.begin(), uv.end(), m_uv.begin() + static_cast<ptrdiff_t>(2 * filled));
    return kShadowCorners;
}

void GemBatch::Send(size_t corners) const
{
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL reads straight from these vectors while drawing, so they must not be resized before
    // the last glDrawArrays returns.
    glVertexPointer(3, GL_FLOAT, 0, m_positions.data());
    // The colours go with the corners: as the current colour, changed from gem to gem,
    // they made the software driver store its whole fragment state (33 KB) afresh.
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, m_colours.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, m_uv.data());
    constexpr size_t kPiece = MeshData::kMaxCornersPerDraw;
    // A piece must hold a multiple of three corners, or a triangle would be split between draws.
    // With a limit of 300, 720 corners would go as 300, 300 and 120.
    for (size_t first = 0; first < corners; first += kPiece)
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(std::min(kPiece, corners - first)));
    // Switched off again so that later draws do not read these arrays. Drawing from a colour array
    // leaves the current colour undefined, which Draw's closing glColor4f settles.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
