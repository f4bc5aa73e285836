#include "tools/mkc3d/OpenAreaShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using namespace OpenAreaShapes;

constexpr float kEdge = 6.25f;
constexpr float kDiscRadius = 12.5f;
constexpr int kArcSteps = 12;  // 7.5 degrees each: the middle ray meets the far corner

struct Point {
    float x, z;
};

Shape NewShape()
{
    return Shape(kAtlas, kBands);
}

// A convex outline raised from y0 to y1: its top, its bottom and its sides. Repeated
// points (where a ray meets a corner) are taken once.
void Prism(Shape& shape, const std::vector<Point>& points, float y0, float y1, int material)
{
    std::vector<Point> outline;
    for (const Point& p : points)
        if (outline.empty() || p.x != outline.back().x || p.z != outline.back().z)
            outline.push_back(p);
    while (outline.size() > 1 && outline.front().x == outline.back().x && outline.front().z == outline.back().z)
        outline.pop_back();
    const size_t n = outline.size();
    if (n < 3)
        return;
    Point mid{0, 0};
    for (const Point& p : outline) {
        mid.x += p.x / static_cast<float>(n);
        mid.z += p.z / static_cast<float>(n);
    }
    const Vec inside{mid.x, (y0 + y1) / 2, mid.z};
    for (size_t i = 0; i < n; ++i) {
        const Point a = outline[i], b = outline[(i + 1) % n];
        shape.Quad({a.x, y0, a.z}, {b.x, y0, b.z}, {b.x, y1, b.z}, {a.x, y1, a.z}, material, inside);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        const Point a = outline[0], b = outline[i], c = outline[i + 1];
        shape.Triangle({a.x, y1, a.z}, {b.x, y1, b.z}, {c.x, y1, c.z}, material, inside);
        shape.Triangle({a.x, y0, a.z}, {b.x, y0, b.z}, {c.x, y0, c.z}, material, inside);
    }
}

// A slab of cave floor over the square, with flat darker patches laid on it.
void FloorSlab(Shape& shape, const std::vector<Point>& outline, Dice& dice, int patches)
{
    Prism(shape, outline, -1.0f, 0.0f, Floor);
    for (int i = 0; i < patches; ++i) {
        const float x = dice.Next(-5.0f, 4.0f), z = dice.Next(-5.0f, 4.0f);
        const float w = dice.Next(0.6f, 1.8f), d = dice.Next(0.6f, 1.8f);
        shape.Box({x, -0.2f, z}, {std::min(x + w, kEdge - 0.2f), 0.02f, std::min(z + d, kEdge - 0.2f)}, Patch);
    }
}

std::vector<Point> Square()
{
    return {{-kEdge, -kEdge}, {kEdge, -kEdge}, {kEdge, kEdge}, {-kEdge, kEdge}};
}

void AddStalagmite(Shape& shape, float x, float z, Dice& dice, float y = 0.0f)
{
    shape.Cone({x, y, z}, dice.Next(0.35f, 0.6f), dice.Next(1.6f, 3.2f), 6, Stalagmite, dice.Next(0.0f, 1.0f));
}

void AddBoulder(Shape& shape, float x, float z, Dice& dice, float y = 0.0f)
{
    const float w = dice.Next(0.5f, 0.9f), h = dice.Next(0.5f, 1.1f), d = dice.Next(0.5f, 0.9f);
    shape.Box({x - w, y - 0.2f, z - d}, {x + w, y + h, z + d}, Wall);
    shape.Cone({x, y + h, z}, std::min(w, d), 0.4f, 5, Wall, dice.Next(0.0f, 1.0f));
}

void AddCrystal(Shape& shape, float x, float z, Dice& dice, float y = 0.0f)
{
    for (int i = 0; i < 3; ++i)
        shape.Cone({x + dice.Next(-0.3f, 0.3f), y, z + dice.Next(-0.3f, 0.3f)}, 0.18f, dice.Next(0.6f, 1.2f), 4,
                   Crystal, dice.Next(0.0f, 1.0f));
}

// A prop by its kind: 0 boulder, 1 stalagmite, 2 crystals.
void Prop(Shape& shape, int kind, float x, float z, Dice& dice, float y = 0.0f)
{
    if (kind % 3 == 0)
        AddBoulder(shape, x, z, dice, y);
    else if (kind % 3 == 1)
        AddStalagmite(shape, x, z, dice, y);
    else
        AddCrystal(shape, x, z, dice, y);
}

// "Prefix" followed by a two-digit number from 1 to `count`: the number, or 0.
int Numbered(std::string_view name, std::string_view prefix, int count)
{
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix)
        return 0;
    const char tens = name[prefix.size()], ones = name[prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return 0;
    const int n = (tens - '0') * 10 + (ones - '0');
    return n >= 1 && n <= count ? n : 0;
}

C3dFile MainFloor(int n)
{
    Shape shape = NewShape();
    Dice dice(500 + static_cast<uint32_t>(n));
    FloorSlab(shape, Square(), dice, 3 + n % 4);
    // Every third look carries a small glow in the floor.
    if (n % 3 == 0)
        AddCrystal(shape, dice.Next(-4.0f, 4.0f), dice.Next(-4.0f, 4.0f), dice, -0.4f);
    return shape.Take();
}

// The funnel's sides at heading 0: 3.8 half wide at +z, 3.8 + 0.17118 x 12.5 at -z.
constexpr float kNarrow = 3.8f;
constexpr float kWide = 3.8f + 0.08f * 2.13975f * 12.5f;

C3dFile EntryBase()
{
    Shape shape = NewShape();
    Dice dice(600);
    FloorSlab(shape, {{-kWide, -kEdge}, {kWide, -kEdge}, {kNarrow, kEdge}, {-kNarrow, kEdge}}, dice, 3);
    // A hero 1.29 round stands at the funnel's side: the rock starts a little outside.
    for (const float s : {-1.0f, 1.0f}) {
        Prism(shape, {{s * kWide, -kEdge}, {s * kEdge, -kEdge}, {s * kEdge, kEdge}, {s * kNarrow, kEdge}}, -1.2f,
              2.2f, Wall);
    }
    return shape.Take();
}

C3dFile EntryDecoration(int n)
{
    Shape shape = NewShape();
    Dice dice(610 + static_cast<uint32_t>(n));
    for (int i = 0; i < 4; ++i) {
        const float z = -5.0f + 3.2f * static_cast<float>(i);
        const float x = 5.7f + dice.Next(-0.2f, 0.2f);
        Prop(shape, n + i, -x, z, dice, 2.2f);
        Prop(shape, n + i + 1, x, z, dice, 2.2f);
    }
    return shape.Take();
}

// The edging's wall along -x: its face 0.75 inside the edge, where the hero is held 4.6
// from the centre.
C3dFile EdgingBase()
{
    Shape shape = NewShape();
    Prism(shape, {{-kEdge, -kEdge}, {-5.5f, -kEdge}, {-5.5f, kEdge}, {-kEdge, kEdge}}, -1.2f, 1.2f, Wall);
    Dice dice(700);
    for (int i = 0; i < 4; ++i) {
        const float z = -4.7f + 3.1f * static_cast<float>(i);
        Prism(shape, {{-kEdge, z - 1.2f}, {-5.3f, z - 0.8f}, {-5.3f, z + 0.8f}, {-kEdge, z + 1.2f}}, 1.2f,
              dice.Next(1.8f, 2.6f), Wall);
    }
    return shape.Take();
}

C3dFile EdgingDecoration(int n)
{
    Shape shape = NewShape();
    Dice dice(710 + static_cast<uint32_t>(n));
    for (int i = 0; i < 5; ++i)
        Prop(shape, n + i, -5.2f + dice.Next(-0.2f, 0.2f), -5.0f + 2.5f * static_cast<float>(i), dice);
    return shape.Take();
}

// The quarter disc of radius 12.5 about the corner `c`, from the ray towards `from` to
// the ray towards `to` (in radians), and the far corner's piece of the square beyond it.
struct Quarter {
    std::vector<Point> arc;    // kArcSteps + 1 points on the rim
    std::vector<Point> outer;  // where each ray from the corner leaves the square
};

Quarter QuarterAbout(Point c, float from, float to)
{
    Quarter q;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kArcSteps;
        const float dx = std::cos(a), dz = std::sin(a);
        q.arc.push_back(
            {std::clamp(c.x + kDiscRadius * dx, -kEdge, kEdge), std::clamp(c.z + kDiscRadius * dz, -kEdge, kEdge)});
        // The ray leaves the square at the nearer of the two edges across from the corner.
        const float tx = std::fabs(dx) > 1e-6f ? -2.0f * c.x / dx : 1e9f;
        const float tz = std::fabs(dz) > 1e-6f ? -2.0f * c.z / dz : 1e9f;
        const float t = std::min(tx > 0.0f ? tx : 1e9f, tz > 0.0f ? tz : 1e9f);
        q.outer.push_back({std::clamp(c.x + t * dx, -kEdge, kEdge), std::clamp(c.z + t * dz, -kEdge, kEdge)});
    }
    return q;
}

// The disc as a fan of prisms about the corner, from y0 to y1.
void Disc(Shape& shape, Point c, const Quarter& q, float y0, float y1, int material)
{
    for (int i = 0; i < kArcSteps; ++i)
        Prism(shape, {c, q.arc[i], q.arc[i + 1]}, y0, y1, material);
}

// The square beyond the disc, piece by piece between neighbouring rays.
void Beyond(Shape& shape, const Quarter& q, float y0, float y1, int material)
{
    for (int i = 0; i < kArcSteps; ++i) {
        std::vector<Point> piece = {q.arc[i], q.outer[i], q.outer[i + 1], q.arc[i + 1]};
        Prism(shape, piece, y0, y1, material);
    }
}

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kRockTop = 3.0f;
// Spots (degrees from the corner's first ray, distance from the corner) in the far
// corner's part of the square, beyond the rim of radius 12.5.
constexpr std::pair<float, float> kRockSpots[] = {{40.0f, 13.4f}, {50.0f, 13.4f}, {45.0f, 15.0f}, {45.0f, 16.4f}};

// The inside corner: floor on the disc about (-6.25, 6.25), rock towards (6.25, -6.25).
C3dFile CurveBase(int n)
{
    Shape shape = NewShape();
    const Point c{-kEdge, kEdge};
    const Quarter q = QuarterAbout(c, 0.0f, -kQuarterTurn);
    Disc(shape, c, q, -1.0f, 0.0f, Floor);
    Beyond(shape, q, -1.2f, kRockTop, Wall);
    Dice dice(800 + static_cast<uint32_t>(n));
    for (int i = 0; i < 2 + n; ++i) {
        const float a = dice.Next(0.2f, 1.3f), r = dice.Next(3.0f, 9.5f);
        const float x = c.x + r * std::cos(-a), z = c.z + r * std::sin(-a);
        shape.Box({x - 0.6f, -0.2f, z - 0.5f}, {x + 0.6f, 0.02f, z + 0.5f}, Patch);
    }
    return shape.Take();
}

// Props on the rock beyond the inside corner's rim, about its diagonal, where the rock
// is widest.
C3dFile CurveDecoration(int n)
{
    Shape shape = NewShape();
    Dice dice(820 + static_cast<uint32_t>(n));
    const Point c{-kEdge, kEdge};
    for (const auto& [degrees, r] : kRockSpots) {
        const float a = -degrees * std::numbers::pi_v<float> / 180.0f;
        Prop(shape, n + static_cast<int>(r), c.x + r * std::cos(a), c.z + r * std::sin(a), dice, kRockTop);
    }
    return shape.Take();
}

// The outside corner: rock on the disc about (6.25, 6.25), floor towards (-6.25, -6.25).
C3dFile WidenBase(int n)
{
    Shape shape = NewShape();
    const Point c{kEdge, kEdge};
    const Quarter q = QuarterAbout(c, -kQuarterTurn, -2.0f * kQuarterTurn);
    Disc(shape, c, q, -1.2f, kRockTop, Wall);
    Beyond(shape, q, -1.0f, 0.0f, Floor);
    Dice dice(900 + static_cast<uint32_t>(n));
    shape.Box({-5.8f, -0.2f, -5.8f}, {-5.8f + dice.Next(0.8f, 1.6f), 0.02f, -5.8f + dice.Next(0.8f, 1.6f)}, Patch);
    return shape.Take();
}

// Props on the floor beyond the outside corner's rock, about its diagonal.
C3dFile WidenDecoration(int n)
{
    Shape shape = NewShape();
    Dice dice(920 + static_cast<uint32_t>(n));
    const Point c{kEdge, kEdge};
    for (const auto& [degrees, r] : kRockSpots) {
        const float a = -(90.0f + degrees) * std::numbers::pi_v<float> / 180.0f;
        Prop(shape, n + static_cast<int>(r), c.x + r * std::cos(a), c.z + r * std::sin(a), dice);
    }
    return shape.Take();
}

C3dFile Cap()
{
    Shape shape = NewShape();
    Prism(shape, {{-kEdge, -kEdge}, {kEdge, -kEdge}, {kEdge, kEdge}, {-kEdge, kEdge}}, -1.2f, 3.0f, Wall);
    Prism(shape, {{-4.5f, -3.5f}, {3.5f, -4.5f}, {4.5f, 3.5f}, {-3.5f, 4.5f}}, 3.0f, 4.6f, Wall);
    Dice dice(990);
    for (int i = 0; i < 3; ++i)
        AddStalagmite(shape, dice.Next(-3.0f, 3.0f), dice.Next(-3.0f, 3.0f), dice);
    return shape.Take();
}

}  // namespace

std::optional<C3dFile> OpenAreaShapes::Named(std::string_view name)
{
    if (name == "OAP_Cap")
        return Cap();
    if (name == "OAP_Entry_Base")
        return EntryBase();
    if (name == "OAP_Edging_Base")
        return EdgingBase();
    if (const int n = Numbered(name, "OAP_Main_", 12))
        return MainFloor(n);
    if (const int n = Numbered(name, "OAP_Entry_", 6))
        return EntryDecoration(n);
    if (const int n = Numbered(name, "OAP_Edging_", 4))
        return EdgingDecoration(n);
    if (const int n = Numbered(name, "OAP_Curve_Base_", 4))
        return CurveBase(n);
    if (const int n = Numbered(name, "OAP_Curve_", 3))
        return CurveDecoration(n);
    if (const int n = Numbered(name, "OAP_Widen_Base_", 4))
        return WidenBase(n);
    if (const int n = Numbered(name, "OAP_Widen_", 4))
        return WidenDecoration(n);
    return std::nullopt;
}
