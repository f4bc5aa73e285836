#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

enum class GemKind : uint8_t { None = 0, Triangle = 1, Cube = 2 };

// One gem of a layout: its kind and offset from the tile's centre at heading 0.
struct GemPlace {
    GemKind kind = GemKind::None;
    float x = 0.0f, z = 0.0f;
};

// One numbered layout: the gems it puts into the tile's slots, in slot order.
struct GemPattern {
    int number = 0;
    std::span<const GemPlace> gems;
};

// The gem layouts of one tile class: how many slots its tiles have, and how a tile
// picks its layout at Load (rand() % choices + 1, or always the one fixed pattern).
struct GemLayoutTable {
    size_t slots = 0;
    int choices = 0;       // random choice among patterns 1..choices
    int fixedPattern = 0;  // used instead when not 0
    bool triangles = true; // whether the tile loads the triangle gem model at all
    std::span<const GemPattern> patterns;

    int Choose() const;
    // The pattern of that number, or null.
    const GemPattern* Find(int number) const;
};

// The four gem tiles' tables.
namespace GemPatterns {
const GemLayoutTable& Straight();
const GemLayoutTable& Curve();
const GemLayoutTable& TIntersection();
const GemLayoutTable& FourWay();
// The decline's and the slope tiles' (their heights are the classes' own).
const GemLayoutTable& Slope();
}  // namespace GemPatterns
