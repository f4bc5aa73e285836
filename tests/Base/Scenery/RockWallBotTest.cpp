// A bot walks into every wall of every large rock, at every variant and heading, from
// starts all over the tile and beyond it, in sixteen directions at the hero's walking
// pace (0.075 a frame; the narrowest push zones are 0.1 wide), and never gets through:
// its centre never passes a wall's middle and never stands inside a wall, along the
// part of each wall that every variant keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/LargeRockOutlines.h"

namespace {

using SceneryContent::RockShape;

constexpr float kMid = 5.4375f;        // a straight wall's middle
constexpr float kFaceIn = 5.125f;
constexpr float kFaceOut = 5.75f;
constexpr float kAlong = 4.5f;         // every variant keeps the walls' straight part this far
constexpr float kRingMid = 11.6875f;   // the curved wall's middle about (-6.25, 6.25)
constexpr float kRingIn = 11.375f;
constexpr float kRingOut = 12.0f;
constexpr float kPost = 1.125f;
constexpr float kStep = 0.075f;  // the hero's walk, 4.5 a second, at 60 frames a second
constexpr int kFrames = 100;

const RockOutline::Box kBox{{-6.25f, 0.0f, -6.25f}, {6.25f, 5.0f, 6.25f}};

// A straight wall: along u (across v) or along v (across u), at side +1 or -1.
struct Straight {
    bool acrossU;
    float side;
};

struct Walls {
    std::vector<Straight> straight;
    bool ring = false;
    bool post = false;
};

Walls WallsOf(RockShape shape)
{
    switch (shape) {
    case RockShape::SS: return {{{true, 1}}};
    case RockShape::DS: return {{{true, 1}, {true, -1}}};
    case RockShape::End: return {{{true, 1}, {true, -1}, {false, 1}}};
    case RockShape::L: return {{{true, 1}, {false, -1}}};
    case RockShape::Curve: return {{}, true, false};
    case RockShape::CurveInner: return {{}, true, true};
    case RockShape::LCurve: return {{{true, 1}, {false, -1}}, true, false};
    case RockShape::LCurveInner: return {{{true, 1}, {false, -1}}, true, true};
    }
    return {};
}

struct Point {
    double u, v;
};

double RingDistance(Point p)
{
    return std::hypot(p.u + 6.25, p.v - 6.25);
}

bool InRingWindow(Point p)
{
    return std::fabs(p.u) <= kAlong && std::fabs(p.v) <= kAlong;
}

// What a start must keep clear of: a wall's band and its push zones, and the pocket
// an L-curve encloses between its ring and its outer walls, which no hero can reach.
bool ClearStart(const Walls& walls, Point p)
{
    for (const Straight& w : walls.straight) {
        const double across = w.acrossU ? p.u : p.v;
        if (std::fabs(across - w.side * kMid) < 2.0)
            return false;
    }
    const double d = RingDistance(p);
    if (walls.ring && std::fabs(d - kRingMid) < 2.0)
        return false;
    if (walls.post && d < 3.0)
        return false;
    const bool pocket = walls.ring && !walls.straight.empty() && d > kRingMid && p.u < kMid && p.v > -kMid;
    return !pocket;
}

// The wall the step from a to b went through or into, or null.
const char* Breach(const Walls& walls, Point a, Point b)
{
    for (const Straight& w : walls.straight) {
        const double alongA = w.acrossU ? a.v : a.u, alongB = w.acrossU ? b.v : b.u;
        if (std::fabs(alongA) > kAlong || std::fabs(alongB) > kAlong)
            continue;
        const double acrossA = (w.acrossU ? a.u : a.v) * w.side, acrossB = (w.acrossU ? b.u : b.v) * w.side;
        if ((acrossA < kMid) != (acrossB < kMid))
            return "crossed a straight wall";
        if (acrossB > kFaceIn && acrossB < kFaceOut)
            return "stands in a straight wall";
    }
    if (walls.ring && InRingWindow(a) && InRingWindow(b)) {
        const double dA = RingDistance(a), dB = RingDistance(b);
        if ((dA < kRingMid) != (dB < kRingMid))
            return "crossed the curved wall";
        if (dB > kRingIn && dB < kRingOut)
            return "stands in the curved wall";
    }
    // The post stands on the tile's corner and holds back only a hero on the tile.
    if (walls.post && RingDistance(b) < kPost && std::fabs(b.u) <= 6.25 && std::fabs(b.v) <= 6.25)
        return "stands in the post";
    return nullptr;
}

// A walk whose hero stands beyond the outline's reach (the box grown by its margin) in
// one coordinate and steps no nearer in it never comes back: no push reaches it and no
// wall is within a step of it, so the rest of the walk shows nothing.
bool GoneForGood(const RockPoint& hero, float stepX, float stepZ)
{
    const float reach = kBox.max.x + RockOutline::kBoxMargin;
    return (std::fabs(hero.x) > reach && hero.x * stepX >= 0.0f) ||
           (std::fabs(hero.z) > reach && hero.z * stepZ >= 0.0f);
}

Point Local(float heading, const RockPoint& w)
{
    if (heading == 90.0f)
        return {-double(w.z), double(w.x)};
    if (heading == 180.0f)
        return {-double(w.x), -double(w.z)};
    if (heading == 270.0f)
        return {double(w.z), -double(w.x)};
    return {double(w.x), double(w.z)};
}

TEST(RockWallBot, NeverGetsThroughAnyWallAtAnyHeading)
{
    std::vector<Point> starts;
    for (float u = -7.5f; u <= 7.5f; u += 2.5f)
        for (float v = -7.5f; v <= 7.5f; v += 2.5f)
            starts.push_back({u, v});
    int walks = 0;
    std::vector<std::string> breaches;
    for (const SceneryContent::Rock& rock : SceneryContent::kLargeRocks) {
        const RockOutline& outline = LargeRockOutlines::Of(rock.shape);
        const Walls walls = WallsOf(rock.shape);
        for (int32_t variant = 1; variant <= rock.lastVariant; ++variant)
            for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f})
                for (const Point start : starts) {
                    if (!ClearStart(walls, start))
                        continue;
                    for (int direction = 0; direction < 16; ++direction) {
                        const double angle = direction * std::numbers::pi / 8;
                        // The start in world space: the local start turned by the heading.
                        const double t = heading * std::numbers::pi / 180.0;
                        const double c = std::round(std::cos(t)), s = std::round(std::sin(t));
                        RockPoint hero{static_cast<float>(start.u * c + start.v * s), 0.0f,
                                       static_cast<float>(-start.u * s + start.v * c)};
                        const float stepX = static_cast<float>(kStep * std::cos(angle));
                        const float stepZ = static_cast<float>(kStep * std::sin(angle));
                        ++walks;
                        for (int frame = 0; frame < kFrames && !GoneForGood(hero, stepX, stepZ); ++frame) {
                            const Point before = Local(heading, hero);
                            hero.x += stepX;
                            hero.z += stepZ;
                            outline.Apply(RockPoint{}, heading, variant, kBox, hero);
                            const char* breach = Breach(walls, before, Local(heading, hero));
                            if (!breach)
                                continue;
                            breaches.push_back(std::string(rock.className) + " variant " + std::to_string(variant) +
                                               " heading " + std::to_string(static_cast<int>(heading)) + ": " +
                                               breach + " walking from (" + std::to_string(start.u) + ", " +
                                               std::to_string(start.v) + ") towards " +
                                               std::to_string(direction * 22.5) + " degrees, frame " +
                                               std::to_string(frame));
                            break;
                        }
                    }
                }
    }
    EXPECT_GT(walks, 5000);
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " walks got through, the first:\n"
                                  << (breaches.empty() ? "" : breaches.front());
    for (size_t i = 0; i < breaches.size() && i < 20; ++i)
        ADD_FAILURE() << breaches[i];
}

}  // namespace
