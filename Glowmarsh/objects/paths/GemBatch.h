#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Glowmarsh/objects/paths/FloorTilt.h"
#include "Glowmarsh/objects/paths/GemPatterns.h"
#include "torvStatic/Maths/Vector3.h"

class MeshData;
struct GemSlot;

// A tile's gems, and then their shadows, sent to OpenGL in as few draws as their
// textures allow: each gem's corners are turned, leant with the floor and moved to its
// slot here, into arrays the whole set shares. Drawn one by one under a matrix each, a
// gem and its shadow took two draws, and the software driver's cost of a draw is far
// more than the few dozen corners a gem has (a Level02 frame drew 44 for its 22 gems in view).
class GemBatch final {
public:
    // The texture of each gem kind's shadow picture, and the shadows' alpha.
    struct ShadowLook {
        uint32_t triangleTexture = 0;
        uint32_t cubeTexture = 0;
        float alpha = 1.0f;
    };

    // Takes a gem model's corners, texture coordinates and texture (the first face's:
    // a gem model has one) from its mesh; no mesh, or one whose faces name vertices it
    // lacks, leaves that kind undrawn.
    void TakeModel(GemKind kind, const MeshData* mesh);
    // Sizes the arrays for `slots` gems of the larger model, so a drawing allocates nothing.
    void Reserve(size_t slots);

    // The gems in use, in slot order, each in its own colour at `alpha`, over the tile
    // at `at`: the corners of consecutive gems of one texture go in one draw.
    void DrawGems(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean, float alpha) const;
    // Their shadows in slot order, in white at the look's alpha (the current colour
    // after), consecutive shadows of one picture in one run of quads.
    void DrawShadows(std::span<const GemSlot> slots, const Vector3& at, const FloorLean& lean,
                     const ShadowLook& look) const;

private:
    struct Model {
        std::vector<float> positions;  // x, y, z per corner, three corners a face
        std::vector<float> uv;         // u, v per corner; empty for an untextured mesh
        uint32_t texture = 0;
    };

    const Model& ModelOf(GemKind kind) const { return kind == GemKind::Triangle ? m_triangle : m_cube; }
    // The corners one gem of that kind draws; 0 when its model is missing.
    size_t CornerCount(GemKind kind) const;
    // Adds one gem's corners after the `filled` already in the arrays.
    void AddGem(const GemSlot& slot, const Vector3& at, const FloorLean& lean, float alpha, size_t filled) const;
    // The first `corners` corners of the arrays, in pieces of at most the driver's
    // largest draw, with `model`'s texture bound.
    void SendGems(const Model& model, size_t corners) const;

    Model m_triangle;
    Model m_cube;
    mutable std::vector<float> m_positions;
    mutable std::vector<float> m_uv;
    mutable std::vector<float> m_colours;
};
