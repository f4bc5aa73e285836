#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Glowmarsh/objects/tiles/FloorTilt.h"
#include "Glowmarsh/objects/tiles/GemAtlas.h"
#include "Glowmarsh/objects/tiles/GemPatterns.h"
#include "torvStatic/Maths/Vector3.h"

class MeshData;
struct GemSlot;

// A tile's gems, and then their shadows, sent to OpenGL in one draw from one texture
// (the gem atlas, which every tile shares): each gem's corners are turned, leant with the
// floor and moved to its slot here, and each shadow's square laid under its gem, into
// arrays the whole set shares, the colours with the corners. Drawn one by one under a
// matrix each, a gem and its shadow took two draws, and the software driver's cost of a
// draw is far more than the few dozen corners a gem has (a Level02 frame drew 44 for its
// 22 gems in view); drawn from three textures, they changed texture twice a tile.
class GemBatch final {
public:
    struct Look {
        float gemAlpha = 1.0f;
        float shadowAlpha = 1.0f;
    };
    // Where each picture lies in the atlas.
    struct AtlasBoxes {
        GemAtlas::Box triangleGem, cubeGem, triangleShadow, cubeShadow;
    };

    GemBatch();

    // Takes a gem model's corners, texture coordinates and texture (the first face's:
    // a gem model has one) from its mesh; no mesh, or one whose faces name vertices it
    // lacks, leaves that kind undrawn.
    void TakeModel(GemKind kind, const MeshData* mesh);
    // The texture of a kind's model (0 for none or an untextured one).
    uint32_t ModelTexture(GemKind kind) const { return ModelOf(kind).texture; }
    // Draws from the atlas from now on, every model's coordinates moved into its box (an
    // untextured model's to the middle of its box, which the atlas fills with white).
    void UseAtlas(uint32_t glName, const AtlasBoxes& boxes);
    // Sizes the arrays for `slots` gems of the larger model and their shadows, so a
    // drawing allocates nothing.
    void Reserve(size_t slots);

    // The gems in use, in slot order, each in its own colour at the gem alpha, over the
    // tile at `at`; then their shadows in slot order, white at the shadow alpha: one draw.
    void Draw(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean, const Look& look) const;

private:
    struct Model {
        std::vector<float> positions;  // x, y, z per corner, three corners a face
        std::vector<float> uv;         // u, v per corner, in the model's own texture; empty if untextured
        std::vector<float> atlasUv;    // the same in the atlas
        uint32_t texture = 0;
    };
    static constexpr size_t kShadowCorners = 6;  // a square as two triangles

    const Model& ModelOf(GemKind kind) const { return kind == GemKind::Triangle ? m_triangle : m_cube; }
    static void MoveIntoBox(Model& model, const GemAtlas::Box& box);
    // Adds one gem's corners, or one shadow's, after the `filled` already in the arrays;
    // gives the corners added (none where the arrays are full).
    size_t AddGem(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha, size_t filled) const;
    size_t AddShadow(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha, size_t filled) const;
    // The first `corners` corners of the arrays, in pieces of at most the driver's
    // largest draw, with the atlas bound.
    void Send(size_t corners) const;

    Model m_triangle;
    Model m_cube;
    uint32_t m_atlas = 0;
    std::vector<float> m_triangleShadowUv;  // u, v of the shadow square's six corners
    std::vector<float> m_cubeShadowUv;
    mutable std::vector<float> m_positions;
    mutable std::vector<float> m_uv;
    mutable std::vector<float> m_colours;
};
