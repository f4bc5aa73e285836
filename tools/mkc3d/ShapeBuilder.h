#pragma once
#include <cstdint>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// A point of a demo model under construction.
struct Vec {
    float x = 0, y = 0, z = 0;
};

Vec Sub(Vec a, Vec b);
Vec Cross(Vec a, Vec b);
float Dot(Vec a, Vec b);

// Builds a model face by face from one atlas of bands (two per material: lit, then
// shaded); each face is turned to face away from the solid's inside point, and takes
// the lit band of its material when it faces up or towards +x/+z. Levels draw unlit,
// so that is all the shading a model has.
class Shape {
public:
    Shape(std::string_view texture, int bands);

    void Triangle(Vec a, Vec b, Vec c, int material, Vec inside);
    void Quad(Vec a, Vec b, Vec c, Vec d, int material, Vec inside);
    void Box(Vec min, Vec max, int material);
    // A pointed cone of `sides` faces standing on y = base.y.
    void Cone(Vec base, float radius, float height, int sides, int material, float twist = 0.0f);
    // Moves every face added from now on by `offset` (props set onto a sloping floor).
    void SetOffset(Vec offset) { m_offset = offset; }
    size_t FaceCount() const { return m_model.faces.size(); }
    C3dFile Take() { return std::move(m_model); }

private:
    int m_bands;
    Vec m_offset;
    C3dFile m_model;
};

// A repeatable sequence for the decorations' variation.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float Next(float low, float high)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(m_state >> 8) / 16777216.0f;
    }

private:
    uint32_t m_state;
};
