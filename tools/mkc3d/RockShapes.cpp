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

using SceneryContent::RockSize;

constexpr float kHeight = 4.5f;
constexpr float kPostRadius = 1.125f;
constexpr int kRingSegments = 18;

// Where a size's walls stand: straight walls between the faces `inner` and `outer`
// from the centre, the curved wall between `ringInner` and `ringOuter` from the tile
// corner (-half, half).
struct Geometry {
    float half, inner, outer, ringInner, ringOuter;
};

constexpr Geometry GeometryOf(RockSize size)
{
    switch (size) {
    case RockSize::Small: return {3.125f, 2.0f, 2.625f, 5.125f, 5.75f};
    case RockSize::Large: return {6.25f, 5.125f, 5.75f, 11.375f, 12.0f};
    }
    return {};
}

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
void WallAlongZ(Shape& shape, const Geometry& g, float side)
{
    const float a = side * g.inner, b = side * g.outer;
    Prism(shape, {Vec{a, 0, -g.half}, Vec{b, 0, -g.half}, Vec{b, 0, g.half}, Vec{a, 0, g.half}}, kHeight);
}

void WallAlongX(Shape& shape, const Geometry& g, float side)
{
    const float a = side * g.inner, b = side * g.outer;
    Prism(shape, {Vec{-g.half, 0, a}, Vec{g.half, 0, a}, Vec{g.half, 0, b}, Vec{-g.half, 0, b}}, kHeight);
}

// Where a ray from the tile corner (-half, half) at `angle` (0 along +x, a quarter
// along -z) meets radius `radius`.
Vec OnRing(const Geometry& g, float radius, float angle)
{
    return {-g.half + radius * std::cos(angle), 0, g.half - radius * std::sin(angle)};
}

// The quarter ring: its middle line meets the tile's +z edge and its -x edge where the
// neighbours' straight walls go on.
void Ring(Shape& shape, const Geometry& g)
{
    const float quarter = std::numbers::pi_v<float> / 2;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = quarter * static_cast<float>(i) / kRingSegments;
        const float a1 = quarter * static_cast<float>(i + 1) / kRingSegments;
        Prism(shape,
              {OnRing(g, g.ringInner, a0), OnRing(g, g.ringOuter, a0), OnRing(g, g.ringOuter, a1),
               OnRing(g, g.ringInner, a1)},
              kHeight);
    }
}

// The quarter of the post on the ring's corner that stands on the tile (its
// neighbours carry the rest), a little taller than the walls.
void Post(Shape& shape, const Geometry& g)
{
    constexpr int kSides = 4;
    const float top = kHeight + 1.0f;
    const Vec centre{-g.half + kPostRadius / 3, top / 2, g.half - kPostRadius / 3};
    const auto at = [&g](int i, float y) {
        const float a = -std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kSides;
        return Vec{-g.half + kPostRadius * std::cos(a), y, g.half + kPostRadius * std::sin(a)};
    };
    const Vec foot{-g.half, 0, g.half}, head{-g.half, top, g.half};
    for (int i = 0; i < kSides; ++i) {
        shape.Quad(at(i, 0), at(i + 1, 0), at(i + 1, top), at(i, top), Stone, centre);
        shape.Triangle(head, at(i, top), at(i + 1, top), Crest, centre);
    }
    shape.Quad(foot, at(0, 0), at(0, top), head, Stone, centre);
    shape.Quad(foot, at(kSides, 0), at(kSides, top), head, Stone, centre);
}

C3dFile Model(RockShape shape, RockSize size)
{
    const Geometry g = GeometryOf(size);
    Shape model(kAtlas, kBands);
    switch (shape) {
    case RockShape::SS:
        WallAlongZ(model, g, 1);
        break;
    case RockShape::DS:
        WallAlongZ(model, g, 1);
        WallAlongZ(model, g, -1);
        break;
    case RockShape::End:
        WallAlongZ(model, g, 1);
        WallAlongZ(model, g, -1);
        WallAlongX(model, g, 1);
        break;
    case RockShape::L:
        WallAlongZ(model, g, 1);
        WallAlongX(model, g, -1);
        break;
    case RockShape::Curve:
        Ring(model, g);
        break;
    case RockShape::CurveInner:
        Ring(model, g);
        Post(model, g);
        break;
    case RockShape::LCurve:
        WallAlongZ(model, g, 1);
        WallAlongX(model, g, -1);
        Ring(model, g);
        break;
    case RockShape::LCurveInner:
        WallAlongZ(model, g, 1);
        WallAlongX(model, g, -1);
        Ring(model, g);
        Post(model, g);
        break;
    }
    return model.Take();
}

}  // namespace

std::optional<C3dFile> RockShapes::Named(std::string_view name)
{
    for (const std::array<SceneryContent::Rock, 8>* list : SceneryContent::kRockLists)
        for (const SceneryContent::Rock& rock : *list)
            if (rock.file == name)
                return Model(rock.shape, rock.size);
    return std::nullopt;
}
