/*
 * Draws a set of gems in as few calls as their textures allow, and their shadows as flat quads.
 * TakeModel keeps a flat copy of the corners for each kind, and Reserve then sizes the shared
 * arrays from those copies, so it must follow TakeModel. DrawGems places gems into the arrays one
 * after another, and SendGems passes them on whenever the texture changes and at the end. DrawGems
 * is const yet overwrites the shared arrays, so two calls must not overlap. DrawShadows uses no
 * arrays and needs neither step.
 */
#include "Glowmarsh/objects/paths/GemBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "Glowmarsh/objects/ShadowQuad.h"
#include "Glowmarsh/objects/paths/GemSet.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/View/CornerPlacement.h"

namespace {

// Where a gem's corners go: as glTranslatef to `origin`, the floor's tilt (FloorTilt::Apply)
// and a spin about y, called in that order, would put them.
CornerPlacement GemPlacement(const Vector3& origin, const FloorTilt& tilt, bool spins, float spinDegrees)
{
    CornerPlacement place;
    // The order matters: the spin comes last, so a gem on a sloping floor turns about the tilted
    // upright and not about the world's.
    place.Move(origin.x, origin.y, origin.z);
    if (tilt.angle != 0.0f)
        place.Turn(tilt.aboutZ ? 2 : 0, tilt.angle);
    if (spins)
        place.Turn(1, spinDegrees);
    return place;
}

}  // namespace

void GemBatch::TakeModel(GemKind kind, const MeshData* mesh)
{
    Model& model = kind == GemKind::Triangle ? m_triangle : m_cube;
    // Emptied first, so a missing or rejected mesh leaves a kind with no corners, which DrawGems
    // passes over.
    model = Model{};
    if (!mesh || mesh->faceCount <= 0)
        return;
    const size_t corners = static_cast<size_t>(mesh->faceCount) * 3;
    const size_t vertices = mesh->vertices.size() / 3;
    // Each index is checked here because the copy below reads the vertices without a bounds check.
    // One bad index rejects the whole mesh.
    if (mesh->faces.size() < corners ||
        std::any_of(mesh->faces.begin(), mesh->faces.begin() + static_cast<ptrdiff_t>(corners),
                    [vertices](int32_t vertex) { return vertex < 0 || static_cast<size_t>(vertex) >= vertices; }))
        return;
    // From the vertices the faces name: a static mesh lets its corner list go once drawn.
    model.positions.reserve(corners * 3);
    for (size_t corner = 0; corner < corners; ++corner)
        for (size_t axis = 0; axis < 3; ++axis)
            model.positions.push_back(mesh->vertices[static_cast<size_t>(mesh->faces[corner]) * 3 + axis]);
    // Without enough coordinates for all the corners, `uv` stays empty and the gem is drawn
    // without a coordinate array. One texture, that of the first record, serves the whole model.
    const bool textured = mesh->faceRecords[0].size() >= corners && mesh->texCoords[0].size() >= corners * 2;
    if (textured) {
        model.uv.assign(mesh->texCoords[0].begin(), mesh->texCoords[0].begin() + static_cast<ptrdiff_t>(corners * 2));
        model.texture = mesh->faceRecords[0][0].glName;
    }
}

void GemBatch::Reserve(size_t slots)
{
    // Sized for the larger kind, so any mix of gems fits. With models of 60 and 36 corners, 10
    // slots take 600 corners: 1800 position floats, 1200 texture floats and 2400 colour floats.
    const size_t corners = slots * std::max(CornerCount(GemKind::Triangle), CornerCount(GemKind::Cube));
    m_positions.assign(corners * 3, 0.0f);
    m_uv.assign(corners * 2, 0.0f);
    m_colours.assign(corners * 4, 0.0f);
}

size_t GemBatch::CornerCount(GemKind kind) const
{
    return ModelOf(kind).positions.size() / 3;
}

void GemBatch::DrawGems(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean, float alpha) const
{
    const Model* run = nullptr;
    size_t filled = 0;
    for (const GemSlot& slot : slots) {
        const Model& model = ModelOf(slot.kind);
        const size_t corners = model.positions.size() / 3;
        // The position array stands for all three, as they are sized from the same corner count. A
        // gem that would run past the end is left out, and a smaller one after it may still fit.
        if (!slot.inUse || corners == 0 || (filled + corners) * 3 > m_positions.size())
            continue;
        // One draw has one texture and either uses coordinates or does not, so a change in either
        // ends the run. Two triangle gems followed by a cube with another texture make two draws.
        if (run && (model.texture != run->texture || model.uv.empty() != run->uv.empty())) {
            SendGems(*run, filled);
            // The arrays can be refilled from the start because glDrawArrays has finished reading
            // client memory when it returns.
            filled = 0;
        }
        run = &model;
        AddGem(slot, at, lean, alpha, filled);
        filled += corners;
    }
    // The last run has not been sent yet; with no gem drawn, `run` is still null.
    if (run)
        SendGems(*run, filled);
}

void GemBatch::AddGem(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha,
                      size_t filled) const
{
    const Model& model = ModelOf(slot.kind);
    const size_t corners = model.positions.size() / 3;
    const CornerPlacement place =
        GemPlacement({at.x + slot.x, at.y + slot.y, at.z + slot.z}, lean.Tilt(slot.tilt), slot.spinOn, slot.spinAngle);
    // Corners are placed here and not by the GL matrix, which cannot change inside a draw, so gems
    // with different positions and spins can share one.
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
    if (!model.uv.empty())
        std::copy(model.uv.begin(), model.uv.end(), m_uv.begin() + static_cast<ptrdiff_t>(2 * filled));
}

void GemBatch::SendGems(const Model& model, size_t corners) const
{
    glBindTexture(GL_TEXTURE_2D, model.texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_positions.data());
    // The colours go with the corners: as the current colour, changed from gem to gem,
    // they made the software driver store its whole fragment state (33 KB) afresh.
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, m_colours.data());
    if (!model.uv.empty()) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, m_uv.data());
    }
    constexpr size_t kPiece = MeshData::kMaxCornersPerDraw;
    // Long runs go out in pieces. kPiece must be a multiple of 3, or a triangle would be split
    // between two draws.
    for (size_t first = 0; first < corners; first += kPiece)
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(std::min(kPiece, corners - first)));
    // The arrays are switched off again so that later drawing does not read this batch's memory.
    if (!model.uv.empty())
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GemBatch::DrawShadows(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean,
                           const ShadowLook& look) const
{
    // Set here and not taken as it stands, since drawing with a colour array leaves the current
    // colour undefined.
    glColor4f(1.0f, 1.0f, 1.0f, look.alpha);
    bool inRun = false;
    uint32_t runTexture = 0;
    for (const GemSlot& slot : slots) {
        if (!slot.inUse)
            continue;
        const uint32_t texture = slot.kind == GemKind::Triangle ? look.triangleTexture : look.cubeTexture;
        // Textures cannot be bound between glBegin and glEnd, so a new texture closes the open run
        // first. `inRun` is kept apart from the texture because 0 is a valid texture name and
        // cannot mean "none yet".
        if (!inRun || texture != runTexture) {
            if (inRun)
                glEnd();
            glBindTexture(GL_TEXTURE_2D, texture);
            glBegin(GL_QUADS);
            inRun = true;
            runTexture = texture;
        }
        // Smaller the higher the gem floats over the height its shadow is sized at.
        const float half = (1.0f - (slot.y - slot.shadowRef) * 0.5f) * 0.35f;
        // `half` is 0.35 at the reference height and (1 - 0.2) * 0.35 = 0.28 at 0.4 above it. The
        // quad lies at shadowLevel instead of the gem's own height but shares its tilt and, when
        // spinning, its spin with half a turn added.
        const CornerPlacement place = GemPlacement({at.x + slot.x, at.y + slot.shadowLevel, at.z + slot.z},
                                                   lean.Tilt(slot.tilt), slot.spinOn, slot.spinAngle + 180.0f);
        for (const ShadowQuad::Corner& corner : ShadowQuad::kCorners) {
            glTexCoord2f(corner.u, corner.v);
            place.Vertex(corner.x * half, 0.0f, corner.z * half);
        }
    }
    // With no slot in use glBegin was never called, so there is nothing to close.
    if (inRun)
        glEnd();
}
