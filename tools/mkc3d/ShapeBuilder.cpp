/*
 * Builds a model's triangles in memory, with Quad, Box and Cone all reduced to calls of Triangle.
 * Triangle settles winding and shading from the inside point it is given, so callers may list
 * corners in either direction. It adds three vertices, a face and a layer entry together, which
 * keeps the lists in step until Take moves the model out.
 */
#include "tools/mkc3d/ShapeBuilder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Shape::Shape(std::string_view texture, int bands) : m_bands(bands)
{
    m_model.flags = 2;
    m_model.textureNames = {std::string(texture)};
    m_model.layers.resize(1);
}

void Shape::Triangle(Vec a, Vec b, Vec c, int material, Vec inside)
{
    Vec normal = Cross(Sub(b, a), Sub(c, a));
    const Vec centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    // A normal pointing back at the inside point means the corners run the wrong way round; the
    // normal is negated with the swap because the shading below reads it.
    if (Dot(normal, Sub(centre, inside)) < 0) {
        std::swap(b, c);
        normal = Vec{-normal.x, -normal.y, -normal.z};
    }
    const bool lit = normal.y > 0.3f * std::sqrt(Dot(normal, normal)) || normal.x + normal.z > 0;
    const int band = material * 2 + (lit ? 0 : 1);
    // The inset keeps the face off the neighbouring bands: material 1 shaded is band 3, which of 4
    // bands gives v from 0.8 to 0.95.
    const float v0 = (static_cast<float>(band) + 0.2f) / static_cast<float>(m_bands);
    const float v1 = (static_cast<float>(band) + 0.8f) / static_cast<float>(m_bands);
    // Indices are 16-bit and no vertex is shared, so a model has room for 21845 faces.
    const uint16_t first = static_cast<uint16_t>(m_model.vertices.size());
    for (const Vec& v : {a, b, c})
        m_model.vertices.push_back({v.x + m_offset.x, v.y + m_offset.y, v.z + m_offset.z});
    m_model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    m_model.layers[0].push_back({0, 0, {0.1f, v0, 0.9f, v0, 0.5f, v1}});
}

void Shape::Quad(Vec a, Vec b, Vec c, Vec d, int material, Vec inside)
{
    Triangle(a, b, c, material, inside);
    Triangle(a, c, d, material, inside);
}

void Shape::Box(Vec min, Vec max, int material)
{
    const Vec in{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    // Bits 0, 1 and 2 of k pick the maximum of x, y and z: corner 5 is max x, min y, max z.
    const auto corner = [&](int k) {
        return Vec{(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
    };
    static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                         {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
    for (const auto& side : kSides)
        Quad(corner(side[0]), corner(side[1]), corner(side[2]), corner(side[3]), material, in);
}

void Shape::Cone(Vec base, float radius, float height, int sides, int material, float twist)
{
    const Vec tip{base.x, base.y + height, base.z};
    const Vec in{base.x, base.y + height * 0.25f, base.z};
    std::vector<Vec> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = twist + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back({base.x + radius * std::cos(a), base.y, base.z + radius * std::sin(a)});
    }
    // The remainder joins the last corner to the first; the base stays open.
    for (int i = 0; i < sides; ++i)
        Triangle(ring[i], ring[(i + 1) % sides], tip, material, in);
}
