/*
 * Builds the demo models of a path network's tiles and their decorations, picking a builder by
 * file name. Each tile builder starts a fresh shape on the shared path atlas, adds boxes, cones
 * and faces, and hands the result over with Take() as its last step. Plain tiles differ only in
 * which sides are open, while decorations are lists of spots that one routine dresses with props
 * of a given kind. Random variation comes from dice with fixed seeds, so adding, dropping or
 * reordering a draw changes whatever is drawn after it.
 */
#include "tools/mkc3d/PathNetworkShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "Base/Content/PathContent.h"
#include "tools/mkc3d/BalloonShape.h"
#include "tools/mkc3d/PathShapes.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using PathShapes::Prop;
constexpr float kEdge = 6.25f;
// Half the walkway's width. The strip from here to kEdge is 2.5 wide, and the rock and most
// decoration spots lie in it, so a change here means moving the spots too.
constexpr float kWalk = 3.75f;
constexpr float kRockTop = 0.15f;

// Sides left unnamed stay closed, so a caller lists just the sides the walkway runs out of.
struct Open {
    bool minusX = false, plusX = false, minusZ = false, plusZ = false;
};

Shape NewShape()
{
    return Shape(PathShapes::kAtlas, PathShapes::kBands);
}

// The walkway's middle square, an arm to each open side, rock across each closed side
// and in the four corners.
void Floor(Shape& shape, Open open)
{
    using namespace PathShapes;
    shape.Box({-kWalk, -1.0f, -kWalk}, {kWalk, 0.0f, kWalk}, Walkway);
    // The y values passed in min and max are ignored: the height comes from isOpen, so an open arm
    // is level with the middle square and a closed side rises to kRockTop.
    const auto side = [&](bool isOpen, Vec min, Vec max) {
        if (isOpen)
            shape.Box({min.x, -1.0f, min.z}, {max.x, 0.0f, max.z}, Walkway);
        else
            shape.Box({min.x, -1.2f, min.z}, {max.x, kRockTop, max.z}, Rock);
    };
    side(open.minusX, {-kEdge, 0, -kWalk}, {-kWalk, 0, kWalk});
    side(open.plusX, {kWalk, 0, -kWalk}, {kEdge, 0, kWalk});
    side(open.minusZ, {-kWalk, 0, -kEdge}, {kWalk, 0, -kWalk});
    side(open.plusZ, {-kWalk, 0, kWalk}, {kWalk, 0, kEdge});
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            shape.Box({x < 0 ? -kEdge : kWalk, -1.2f, z < 0 ? -kEdge : kWalk},
                      {x < 0 ? -kWalk : kEdge, kRockTop, z < 0 ? -kWalk : kEdge}, Rock);
}

// A flat fan of rock over the walkway's corner at (cx, cz), cut round by the circle of
// radius 3.75 about the centre: the curve's outer bend.
void RoundCorner(Shape& shape, float cx, float cz)
{
    constexpr int kSteps = 6;
    // The arc runs between the points where the circle touches the two closed sides. For the
    // corner (3.75, -3.75) it goes from -90 to 0 degrees, that is from (0, -3.75) to (3.75, 0) in
    // six steps of 15 degrees.
    const float from = std::atan2(cz, 0.0f), to = std::atan2(0.0f, cx);
    const Vec corner{cx, kRockTop, cz};
    // A point under the fan, on the solid side of its top faces; the rim's faces take the corner
    // itself for the same purpose, as they look towards the centre.
    const Vec below{cx * 0.9f, -1.0f, cz * 0.9f};
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        const Vec p0{kWalk * std::cos(a0), kRockTop, kWalk * std::sin(a0)};
        const Vec p1{kWalk * std::cos(a1), kRockTop, kWalk * std::sin(a1)};
        shape.Triangle(corner, p0, p1, PathShapes::Rock, below);
        // The rim goes down to -0.2, below the walkway's top at 0, so no gap shows under the
        // raised rock.
        shape.Quad(p0, p1, {p1.x, -0.2f, p1.z}, {p0.x, -0.2f, p0.z}, PathShapes::Rock, corner);
    }
}

C3dFile CurveBase()
{
    Shape shape = NewShape();
    Floor(shape, {.minusX = true, .plusZ = true});
    // The bend is rounded at +x, -z, where the two closed sides meet.
    RoundCorner(shape, kWalk, -kWalk);
    return shape.Take();
}

C3dFile TBase()
{
    Shape shape = NewShape();
    Floor(shape, {.minusX = true, .plusX = true, .plusZ = true});
    return shape.Take();
}

C3dFile FourWayBase()
{
    Shape shape = NewShape();
    Floor(shape, {true, true, true, true});
    // The post starts at the walkway's underside and its cap, 0.6 round, sits on its top at 2.5
    // and ends at 3.1.
    shape.Box({-0.5f, -1.0f, -0.5f}, {0.5f, 2.5f, 0.5f}, PathShapes::Rock);
    shape.Cone({0.0f, 2.5f, 0.0f}, 0.6f, 0.6f, 5, PathShapes::Rock);
    return shape.Take();
}

C3dFile StubBase()
{
    Shape shape = NewShape();
    Floor(shape, {.plusZ = true});
    return shape.Take();
}

// The -z half and a ragged edge; the far half's sides broken off low, rubble below.
C3dFile BrokenEntry()
{
    using namespace PathShapes;
    Shape shape = NewShape();
    shape.Box({-kWalk, -1.0f, -kEdge}, {kWalk, 0.0f, -2.5f}, Walkway);
    Dice dice(77);
    // Five planks 1.5 wide fill the walkway's 7.5 exactly; each has its own length, ending between
    // z = -2.1 and -0.9.
    for (int i = 0; i < 5; ++i) {
        const float x0 = -kWalk + 1.5f * static_cast<float>(i);
        shape.Box({x0, -1.0f, -2.5f}, {x0 + 1.5f, 0.0f, -2.5f + dice.Next(0.4f, 1.6f)}, Walkway);
    }
    for (const float s : {-1.0f, 1.0f}) {
        shape.Box({s < 0 ? -kEdge : kWalk, -1.2f, -kEdge}, {s < 0 ? -kWalk : kEdge, kRockTop, -1.0f}, Rock);
        shape.Box({s < 0 ? -kEdge : kWalk, -2.6f, -1.0f}, {s < 0 ? -kWalk : kEdge, -1.8f, dice.Next(1.0f, 3.0f)}, Rock);
    }
    for (int i = 0; i < 4; ++i) {
        const float x = dice.Next(-3.5f, 3.0f), z = dice.Next(1.0f, 5.5f);
        // A piece can start at z = 5.5 and be 1.0 deep, which would reach 6.5, so its far side is
        // held to the tile's edge.
        shape.Box({x, -4.0f, z}, {x + dice.Next(0.5f, 1.2f), -3.2f, std::min(z + dice.Next(0.5f, 1.0f), kEdge)}, Rock);
    }
    // Ends exactly at z = 6.25, so the model reaches the tile's far edge whatever the dice gave
    // the rubble.
    shape.Box({-0.3f, -4.0f, 5.95f}, {0.3f, -3.6f, kEdge}, Rock);
    return shape.Take();
}

// The stub from the open end at +z to the centre, then a round platform about (0, -6.25).
C3dFile LevelEndPlatform()
{
    using namespace PathShapes;
    Shape shape = NewShape();
    shape.Box({-kWalk, -1.0f, 0.0f}, {kWalk, 0.0f, kEdge}, Walkway);
    for (const float s : {-1.0f, 1.0f})
        shape.Box({s < 0 ? -kEdge : kWalk, -1.2f, 0.0f}, {s < 0 ? -kWalk : kEdge, kRockTop, kEdge}, Rock);
    // An even count lets the two alternating bands close the circle without two like wedges side
    // by side. Each wedge spans 15 degrees, and the disc reaches back to z = -12.5, beyond the
    // usual square.
    constexpr int kSteps = 24;
    const Vec centre{0.0f, 0.0f, -kEdge};
    const Vec below{0.0f, -1.0f, -kEdge};
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSteps;
        const Vec p0{kEdge * std::cos(a0), 0.0f, -kEdge + kEdge * std::sin(a0)};
        const Vec p1{kEdge * std::cos(a1), 0.0f, -kEdge + kEdge * std::sin(a1)};
        shape.Triangle(centre, p0, p1, i % 2 == 0 ? Walkway : Edge, below);
        shape.Quad(p0, p1, {p1.x, -1.0f, p1.z}, {p0.x, -1.0f, p0.z}, CapStone, centre);
    }
    return shape.Take();
}

// The start's arch across the walkway near its closed end.
C3dFile StartArch()
{
    using namespace PathShapes;
    Shape shape = NewShape();
    // The posts cover 4.2 to 5.0 on either side, clear of the walkway's edge at 3.75, and their
    // feet at 0 are sunk in rock that rises to 0.15.
    for (const float x : {-4.6f, 4.6f}) {
        shape.Box({x - 0.4f, 0.0f, -4.9f}, {x + 0.4f, 4.0f, -4.1f}, CapStone);
        shape.Cone({x, 4.6f, -4.5f}, 0.5f, 0.8f, 5, CapStone);
    }
    shape.Box({-5.0f, 4.0f, -4.9f}, {5.0f, 4.6f, -4.1f}, CapStone);
    shape.Box({-1.6f, 2.6f, -4.6f}, {1.6f, 3.9f, -4.4f}, Shell);  // the banner
    return shape.Take();
}

struct Spot {
    float x, z;
};

// Sets one prop near each spot, moved by up to 0.2 in x and z, so spots need that much room from
// the walkway. The running index goes to AddProp along with the dice.
C3dFile Props(std::initializer_list<Spot> spots, Prop prop, uint32_t seed)
{
    Shape shape = NewShape();
    Dice dice(seed);
    int index = 0;
    for (const Spot& spot : spots)
        PathShapes::AddProp(shape, prop, spot.x + dice.Next(-0.2f, 0.2f), spot.z + dice.Next(-0.2f, 0.2f), dice,
                            index++);
    return shape.Take();
}

// The curve's: L along the outer sides (+x, -z); R along -x and -z, which the game
// turns a quarter back onto the same outer sides.
std::optional<C3dFile> CurveDecoration(std::string_view name)
{
    static constexpr std::pair<std::string_view, Prop> kKinds[] = {
        {"PathCurveRock", Prop::Rock}, {"PathCurveSpikes", Prop::Spikes}, {"PathCurveStalagmite", Prop::Stalagmite}};
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        const auto& [prefix, prop] = kKinds[k];
        // The name must be the prefix and exactly one more letter; a letter other than L or R ends
        // in nothing.
        if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix)
            continue;
        // Each kind and side has its own seed: L takes 100 to 102 and R takes 110 to 112, so
        // "PathCurveSpikesR" uses 111.
        const uint32_t seed = 100 + static_cast<uint32_t>(k);
        if (name.back() == 'L')
            return Props({{5, 4.7f}, {5, 1.6f}, {5, -1.6f}, {5, -5}, {1.6f, -5}, {-1.6f, -5}, {-4.7f, -5}}, prop, seed);
        if (name.back() == 'R')
            return Props({{-5, 4.7f}, {-5, 1.6f}, {-5, -1.6f}, {-5, -5}, {-1.6f, -5}, {1.6f, -5}, {4.7f, -5}}, prop,
                         seed + 10);
    }
    return std::nullopt;
}

// Indexed by a decoration's number less one, so the counts given to Numbered below must not exceed
// its length. Kinds that come twice still differ in look, as the seed follows the number.
constexpr Prop kSixKinds[] = {Prop::Mixed, Prop::Rock, Prop::Spikes, Prop::Stalagmite, Prop::Mixed, Prop::Rock};

// "Prefix_0n" with n from 1 to `count`: n, or 0.
int Numbered(std::string_view name, std::string_view prefix, int count)
{
    // The length is tested first, which keeps the index after the prefix within the name.
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '0')
        return 0;
    // One range check also turns away non-digits: 'A' gives 17 and '/' gives -1. This holds while
    // count is at most 9.
    const int n = name.back() - '0';
    return n >= 1 && n <= count ? n : 0;
}

// The spots keep to the closed parts: the -z side and the +z corners for the three-way tile, the
// four corners alone for the four-way.
std::optional<C3dFile> JunctionDecoration(std::string_view name)
{
    if (const int n = Numbered(name, "PathTIntersect_", 6))
        return Props({{-4.7f, -5}, {-1.6f, -5}, {1.6f, -5}, {4.7f, -5}, {-5, 5}, {5, 5}}, kSixKinds[n - 1],
                     200 + static_cast<uint32_t>(n));
    if (const int n = Numbered(name, "PathFourIntersect_", 6))
        return Props({{-5, -5}, {5, -5}, {-5, 5}, {5, 5}, {-4.2f, -5.4f}, {4.2f, 5.4f}}, kSixKinds[n - 1],
                     300 + static_cast<uint32_t>(n));
    return std::nullopt;
}

// The dead end's: across its closed end and along its sides.
std::optional<C3dFile> DeadEndDecoration(std::string_view name)
{
    static constexpr std::pair<std::string_view, Prop> kKinds[] = {{"PathStraightMixedEnd_", Prop::Mixed},
                                                                   {"PathStraightRockEnd_", Prop::Rock},
                                                                   {"PathStraightSpikesEnd_", Prop::Spikes},
                                                                   {"PathStraightStalagmiteEnd_", Prop::Stalagmite}};
    // Numbered gives 0 for no match, which moves the loop on to the next kind. Seeds go in tens by
    // kind: "PathStraightSpikesEnd_03" gets 400 + 20 + 3 = 423.
    for (size_t k = 0; k < std::size(kKinds); ++k)
        if (const int n = Numbered(name, kKinds[k].first, 4))
            return Props({{-4.5f, -5.2f}, {-1.5f, -5.4f}, {1.5f, -5.2f}, {4.5f, -5.4f}, {-5, -1.6f}, {5, -1.6f},
                          {-5, 3.2f}, {5, 3.2f}},
                         kKinds[k].second, 400 + static_cast<uint32_t>(k * 10) + static_cast<uint32_t>(n));
    return std::nullopt;
}

}  // namespace

// Whole names from the path content are compared first, then the numbered and lettered patterns
// are tried. A name that nothing matches falls through to the dead end's decorations, whose empty
// result is returned.
std::optional<C3dFile> PathNetworkShapes::Named(std::string_view name)
{
    namespace C = PathContent;
    if (name == C::kCurve.base.file)
        return CurveBase();
    if (name == C::kTIntersection.base.file)
        return TBase();
    if (name == C::kFourIntersection.base.file)
        return FourWayBase();
    if (name == C::kDeadEnd.base.file)
        return StubBase();
    if (name == C::kBrokenEntry.file)
        return BrokenEntry();
    if (name == C::kLevelEndPlatform.file)
        return LevelEndPlatform();
    if (name == C::kBalloon.file)
        return BalloonShape::Model();
    if (name == C::kLevelStart.decorations[0].file)
        return StartArch();
    if (auto curve = CurveDecoration(name))
        return curve;
    if (auto junction = JunctionDecoration(name))
        return junction;
    return DeadEndDecoration(name);
}
