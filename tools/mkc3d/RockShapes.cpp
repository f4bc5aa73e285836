#include "tools/mkc3d/RockShapes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Base/Content/SceneryContent.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using RockShapes::kAtlas;
using RockShapes::kBands;
using SceneryContent::RockShape;

enum Material { Stone, Crest };

constexpr float kHalf = 6.25f;
constexpr float kInner = 5.125f;
constexpr float kOuter = 5.75f;
constexpr float kHeight = 4.5f;
constexpr float kRingInner = 11.375f;
constexpr float kRingOuter = 12.0f;
constexpr float kPostRadius = 1.125f;
constexpr int kRingSegments = 18;

// A solid standing on y = 0 over a four-cornered footprint (x, z), its sides stone,
// its top a crest of lighter rock.
void Prism(Shape& shape, const std::array<Vec, 4>& foot, float height)
{
    Vec inside{};
    for (const Vec& p : foot)
        inside = {inside.x + p.x / 4, height / 2, inside.z + p.z / 4};
    const auto up = [height](Vec p) { return Vec{p.x, height, p.z}; };
    for (int i = 0; i < 4; ++i) {
        const Vec a = foot[i], b = foot[(i + 1) % 4];
        shape.Quad(a, b, up(b), up(a), Stone, inside);
    }
    shape.Quad(up(foot[0]), up(foot[1]), up(foot[2]), up(foot[3]), Crest, inside);
}

// A wall band between two faces across x (at +x when side is 1) along the whole tile.
void WallAlongZ(Shape& shape, float side)
{
    const float a = side * kInner, b = side * kOuter;
    Prism(shape, {Vec{a, 0, -kHalf}, Vec{b, 0, -kHalf}, Vec{b, 0, kHalf}, Vec{a, 0, kHalf}}, kHeight);
}

void WallAlongX(Shape& shape, float side)
{
    const float a = side * kInner, b = side * kOuter;
    Prism(shape, {Vec{-kHalf, 0, a}, Vec{kHalf, 0, a}, Vec{kHalf, 0, b}, Vec{-kHalf, 0, b}}, kHeight);
}

// Where a ray from the corner (-6.25, 6.25) at `angle` (0 along +x, a quarter along -z)
// meets radius `radius`.
Vec OnRing(float radius, float angle)
{
    return {-kHalf + radius * std::cos(angle), 0, kHalf - radius * std::sin(angle)};
}

// The quarter ring: its middle line (radius 11.6875) meets the tile's +z edge at
// x = 5.4375 and its -x edge at z = -5.4375, where the neighbours' straight walls go on.
void Ring(Shape& shape)
{
    const float quarter = std::numbers::pi_v<float> / 2;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = quarter * static_cast<float>(i) / kRingSegments;
        const float a1 = quarter * static_cast<float>(i + 1) / kRingSegments;
        Prism(shape, {OnRing(kRingInner, a0), OnRing(kRingOuter, a0), OnRing(kRingOuter, a1), OnRing(kRingInner, a1)},
              kHeight);
    }
}

// The quarter of the post on the ring's corner that stands on the tile (its
// neighbours carry the rest), a little taller than the walls.
void Post(Shape& shape)
{
    constexpr int kSides = 4;
    const float top = kHeight + 1.0f;
    const Vec centre{-kHalf + kPostRadius / 3, top / 2, kHalf - kPostRadius / 3};
    const auto at = [](int i, float y) {
        const float a = -std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kSides;
        return Vec{-kHalf + kPostRadius * std::cos(a), y, kHalf + kPostRadius * std::sin(a)};
    };
    const Vec foot{-kHalf, 0, kHalf}, head{-kHalf, top, kHalf};
    for (int i = 0; i < kSides; ++i) {
        shape.Quad(at(i, 0), at(i + 1, 0), at(i + 1, top), at(i, top), Stone, centre);
        shape.Triangle(head, at(i, top), at(i + 1, top), Crest, centre);
    }
    shape.Quad(foot, at(0, 0), at(0, top), head, Stone, centre);
    shape.Quad(foot, at(kSides, 0), at(kSides, top), head, Stone, centre);
}

C3dFile Model(RockShape shape)
{
    Shape model(kAtlas, kBands);
    switch (shape) {
    case RockShape::SS:
        WallAlongZ(model, 1);
        break;
    case RockShape::DS:
        WallAlongZ(model, 1);
        WallAlongZ(model, -1);
        break;
    case RockShape::End:
        WallAlongZ(model, 1);
        WallAlongZ(model, -1);
        WallAlongX(model, 1);
        break;
    case RockShape::L:
        WallAlongZ(model, 1);
        WallAlongX(model, -1);
        break;
    case RockShape::Curve:
        Ring(model);
        break;
    case RockShape::CurveInner:
        Ring(model);
        Post(model);
        break;
    case RockShape::LCurve:
        WallAlongZ(model, 1);
        WallAlongX(model, -1);
        Ring(model);
        break;
    case RockShape::LCurveInner:
        WallAlongZ(model, 1);
        WallAlongX(model, -1);
        Ring(model);
        Post(model);
        break;
    }
    return model.Take();
}

}  // namespace

std::optional<C3dFile> RockShapes::Named(std::string_view name)
{
    for (const SceneryContent::Rock& rock : SceneryContent::kLargeRocks)
        if (rock.file == name)
            return Model(rock.shape);
    return std::nullopt;
}
