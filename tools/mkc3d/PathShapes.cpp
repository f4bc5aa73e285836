#include "tools/mkc3d/PathShapes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

enum Material { Rock, Walkway, Edge, Spike, Stalagmite, Shell, Legs, CapStone };

struct Vec {
    float x = 0, y = 0, z = 0;
};

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Builds a model face by face; each face is turned to face away from the solid's inside
// point, and takes the lit band of its material when it faces up or towards +x/+z.
class Shape {
public:
    Shape(std::string_view texture, int bands) : m_bands(bands)
    {
        m_model.flags = 2;
        m_model.textureNames = {std::string(texture)};
        m_model.layers.resize(1);
    }

    void Triangle(Vec a, Vec b, Vec c, int material, Vec inside)
    {
        Vec normal = Cross(Sub(b, a), Sub(c, a));
        const Vec centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        if (Dot(normal, Sub(centre, inside)) < 0) {
            std::swap(b, c);
            normal = Vec{-normal.x, -normal.y, -normal.z};
        }
        const bool lit = normal.y > 0.3f * std::sqrt(Dot(normal, normal)) || normal.x + normal.z > 0;
        const int band = material * 2 + (lit ? 0 : 1);
        const float v0 = (static_cast<float>(band) + 0.2f) / static_cast<float>(m_bands);
        const float v1 = (static_cast<float>(band) + 0.8f) / static_cast<float>(m_bands);
        const uint16_t first = static_cast<uint16_t>(m_model.vertices.size());
        for (const Vec& v : {a, b, c})
            m_model.vertices.push_back({v.x, v.y, v.z});
        m_model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        m_model.layers[0].push_back({0, 0, {0.1f, v0, 0.9f, v0, 0.5f, v1}});
    }
    void Quad(Vec a, Vec b, Vec c, Vec d, int material, Vec inside)
    {
        Triangle(a, b, c, material, inside);
        Triangle(a, c, d, material, inside);
    }
    void Box(Vec min, Vec max, int material)
    {
        const Vec in{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
        const auto corner = [&](int k) {
            return Vec{(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
        };
        static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                             {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
        for (const auto& side : kSides)
            Quad(corner(side[0]), corner(side[1]), corner(side[2]), corner(side[3]), material, in);
    }
    // A pointed cone of `sides` faces standing on y = base.y.
    void Cone(Vec base, float radius, float height, int sides, int material, float twist = 0.0f)
    {
        const Vec tip{base.x, base.y + height, base.z};
        const Vec in{base.x, base.y + height * 0.25f, base.z};
        std::vector<Vec> ring;
        for (int i = 0; i < sides; ++i) {
            const float a = twist + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
            ring.push_back({base.x + radius * std::cos(a), base.y, base.z + radius * std::sin(a)});
        }
        for (int i = 0; i < sides; ++i)
            Triangle(ring[i], ring[(i + 1) % sides], tip, material, in);
    }
    C3dFile Take() { return std::move(m_model); }

private:
    int m_bands;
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

enum class Prop { Rock, Spikes, Stalagmite, Mixed };

void AddProp(Shape& shape, Prop prop, float x, float z, Dice& dice, int index)
{
    if (prop == Prop::Mixed)
        prop = index % 3 == 0 ? Prop::Rock : index % 3 == 1 ? Prop::Stalagmite : Prop::Spikes;
    switch (prop) {
    case Prop::Rock: {
        const float w = dice.Next(0.5f, 0.95f), h = dice.Next(0.6f, 1.8f), d = dice.Next(0.6f, 1.1f);
        shape.Box({x - w, 0.0f, z - d}, {x + w, h, z + d}, Rock);
        shape.Cone({x, h, z}, w * 0.9f, dice.Next(0.3f, 0.7f), 5, Rock, dice.Next(0, 1));
        break;
    }
    case Prop::Spikes:
        for (int k = 0; k < 3; ++k)
            shape.Cone({x + dice.Next(-0.6f, 0.6f), 0.0f, z + dice.Next(-0.7f, 0.7f)}, dice.Next(0.15f, 0.25f),
                       dice.Next(1.4f, 2.6f), 4, Spike, dice.Next(0, 1));
        break;
    case Prop::Stalagmite:
        shape.Cone({x, 0.0f, z}, dice.Next(0.6f, 0.9f), dice.Next(1.8f, 3.2f), 6, Stalagmite, dice.Next(0, 1));
        break;
    case Prop::Mixed:
        break;
    }
}

// Props along both sides, outside the walkway: `first` along -z, `second` along +z.
C3dFile Sides(Prop first, Prop second, uint32_t seed)
{
    Shape shape(PathShapes::kAtlas, PathShapes::kBands);
    Dice dice(seed);
    int index = 0;
    for (const float side : {-5.0f, 5.0f})
        for (const float z : {-4.7f, -1.6f, 1.6f, 4.7f}) {
            AddProp(shape, z < 0 ? first : second, side + dice.Next(-0.2f, 0.2f), z, dice, index);
            ++index;
        }
    return shape.Take();
}

struct DecorationStyle {
    std::string_view prefix;
    Prop first, second;
};

constexpr DecorationStyle kStyles[] = {
    {"PathStraightMixedLR_0", Prop::Mixed, Prop::Mixed},
    {"PathStraightRockLR_0", Prop::Rock, Prop::Rock},
    {"PathStraightSpikesLR_0", Prop::Spikes, Prop::Spikes},
    {"PathStraightStalagmiteLR_0", Prop::Stalagmite, Prop::Stalagmite},
    {"PathRockToSpikes_0", Prop::Rock, Prop::Spikes},
    {"PathStalagmiteToRock_0", Prop::Stalagmite, Prop::Rock},
    {"PathStalagmiteToSpikes_0", Prop::Stalagmite, Prop::Spikes},
};

}  // namespace

C3dFile PathShapes::Base()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-3.75f, -1.0f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    for (const float side : {-1.0f, 1.0f}) {
        shape.Box({side > 0 ? 3.75f : -4.15f, -1.0f, -6.25f}, {side > 0 ? 4.15f : -3.75f, 0.08f, 6.25f}, Edge);
        shape.Box({side > 0 ? 4.15f : -6.25f, -1.2f, -6.25f}, {side > 0 ? 6.25f : -4.15f, 0.15f, 6.25f}, Rock);
    }
    return shape.Take();
}

C3dFile PathShapes::EndCap()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-4.0f, 0.0f, -1.0f}, {4.0f, 0.9f, 0.0f}, CapStone);
    for (const float x : {-3.2f, -1.1f, 1.1f, 3.2f})
        shape.Cone({x, 0.9f, -0.5f}, 0.75f, 0.6f, 5, CapStone, x);
    return shape.Take();
}

C3dFile PathShapes::GemCube()
{
    Shape shape(kGemAtlas, kGemBands);
    // A cut stone: a cube with its top and bottom bevelled into four facets each.
    const float h = 0.2f, b = 0.12f;
    shape.Box({-h, -b, -h}, {h, b, h}, 0);
    const Vec top{0, h + 0.08f, 0}, bottom{0, -h - 0.08f, 0}, in{0, 0, 0};
    const Vec rim[4] = {{-h, b, -h}, {h, b, -h}, {h, b, h}, {-h, b, h}};
    for (int i = 0; i < 4; ++i) {
        const Vec a = rim[i], c = rim[(i + 1) % 4];
        shape.Triangle(a, c, top, 0, in);
        shape.Triangle({a.x, -b, a.z}, {c.x, -b, c.z}, bottom, 1, in);
    }
    return shape.Take();
}

C3dFile PathShapes::GemTriangle()
{
    Shape shape(kGemAtlas, kGemBands);
    // Two three-sided pyramids base to base.
    const Vec top{0, 0.3f, 0}, bottom{0, -0.3f, 0}, in{0, 0, 0};
    Vec ring[3];
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
        ring[i] = {0.28f * std::cos(a), 0.0f, 0.28f * std::sin(a)};
    }
    for (int i = 0; i < 3; ++i) {
        shape.Triangle(ring[i], ring[(i + 1) % 3], top, 0, in);
        shape.Triangle(ring[i], ring[(i + 1) % 3], bottom, 0, in);
    }
    return shape.Take();
}

C3dFile PathShapes::Beetle()
{
    Shape shape(kAtlas, kBands);
    // The shell: a low box under a ridged roof, longer than wide, head towards +z.
    shape.Box({-0.22f, 0.05f, -0.3f}, {0.22f, 0.18f, 0.25f}, Shell);
    const Vec in{0, 0.15f, 0};
    shape.Quad({-0.22f, 0.18f, -0.3f}, {-0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Quad({0.22f, 0.18f, -0.3f}, {0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Triangle({-0.22f, 0.18f, 0.25f}, {0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, Shell, in);
    shape.Triangle({-0.22f, 0.18f, -0.3f}, {0.22f, 0.18f, -0.3f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Box({-0.12f, 0.06f, 0.25f}, {0.12f, 0.18f, 0.4f}, Legs);
    for (const float side : {-1.0f, 1.0f})
        for (const float z : {-0.18f, 0.0f, 0.18f})
            shape.Box({side > 0 ? 0.2f : -0.38f, 0.0f, z - 0.025f}, {side > 0 ? 0.38f : -0.2f, 0.08f, z + 0.025f}, Legs);
    return shape.Take();
}

std::optional<C3dFile> PathShapes::Decoration(std::string_view name)
{
    for (size_t style = 0; style < std::size(kStyles); ++style) {
        const DecorationStyle& s = kStyles[style];
        if (name.size() != s.prefix.size() + 1 || name.substr(0, s.prefix.size()) != s.prefix)
            continue;
        const int number = name.back() - '0';
        const bool twoOnly = s.first != s.second;  // the transitions come in two variants
        if (number < 1 || number > (twoOnly ? 2 : 4))
            return std::nullopt;
        return Sides(s.first, s.second, static_cast<uint32_t>(style * 10 + static_cast<size_t>(number)));
    }
    return std::nullopt;
}

std::optional<C3dFile> PathShapes::Named(std::string_view name)
{
    if (name == "PathBase1")
        return Base();
    if (name == "PathEndCap")
        return EndCap();
    if (name == "Gems_Cube")
        return GemCube();
    if (name == "Gems_Triangle")
        return GemTriangle();
    if (name == "Beetle")
        return Beetle();
    return Decoration(name);
}
