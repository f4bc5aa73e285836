#include "tools/mkc3d/ObstacleShapes.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "Base/Content/ObstacleContent.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using ObstacleShapes::kAtlas;
using ObstacleShapes::kBands;

enum Material { Plate, Iron, Stone, Rope, Glow, Jet, Steel, Brass };

constexpr float kRockLow = -0.3f;
constexpr float kRockHigh = 6.0f;
constexpr float kRockHeight = 3.0f;

// The hover deck: plates with a pod at each jet.
C3dFile Pad(bool podsAlongZ, float halfLength, float halfWidth)
{
    Shape shape(kAtlas, kBands);
    if (podsAlongZ)
        shape.Box({-halfWidth, -0.3f, -halfLength}, {halfWidth, 0.3f, halfLength}, Plate);
    else
        shape.Box({-halfLength, -0.3f, -halfWidth}, {halfLength, 0.3f, halfWidth}, Plate);
    for (const float end : {-1.0f, 1.0f}) {
        const float at = end * (halfLength - 0.6f);
        const Vec centre = podsAlongZ ? Vec{0.0f, 0.0f, at} : Vec{at, 0.0f, 0.0f};
        shape.Box({centre.x - 0.6f, -0.5f, centre.z - 0.6f}, {centre.x + 0.6f, 0.6f, centre.z + 0.6f}, Iron);
        shape.Box({centre.x - 0.3f, 0.6f, centre.z - 0.3f}, {centre.x + 0.3f, 1.6f, centre.z + 0.3f}, Glow);
    }
    return shape.Take();
}

// The hover fire's pad: a small deck with the nozzle pointing along +z.
C3dFile FireJetPad()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-1.5f, -0.3f, -1.5f}, {1.5f, 0.3f, 1.5f}, Plate);
    shape.Box({-0.35f, 0.2f, 0.0f}, {0.35f, 0.8f, 1.0f}, Iron);
    shape.Box({-0.2f, 1.0f, -0.2f}, {0.2f, 1.6f, 0.2f}, Glow);
    return shape.Take();
}

// Three housings, each with its nozzle facing across the walkway.
C3dFile BurnerHousings()
{
    Shape shape(kAtlas, kBands);
    const struct { float x, z; } burners[] = {{1.0f, 2.45f}, {-1.0f, 0.0f}, {1.0f, -2.45f}};
    for (const auto& b : burners) {
        const float outer = b.x * 4.6f;
        const float inner = b.x * 3.3f;
        shape.Box({std::fmin(outer, inner), 0.0f, b.z - 0.6f}, {std::fmax(outer, inner), 1.4f, b.z + 0.6f}, Iron);
        const float nozzle = b.x * 2.9f;
        shape.Box({std::fmin(nozzle, inner), 0.55f, b.z - 0.25f}, {std::fmax(nozzle, inner), 1.05f, b.z + 0.25f},
                  Brass);
    }
    return shape.Take();
}

// Hanging straight down from the pivot at the origin: the handle, then the head.
C3dFile Hammer()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-0.15f, -3.5f, -0.15f}, {0.15f, 0.0f, 0.15f}, Rope);
    shape.Box({-1.4f, -4.7f, -0.6f}, {1.4f, -3.4f, 0.6f}, Steel);
    return shape.Take();
}

// The axle along x and two arms along y with spikes at their ends; the game turns it
// a quarter about x so that the arms start along z.
C3dFile Spikes()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-3.8f, -0.25f, -0.25f}, {3.8f, 0.25f, 0.25f}, Iron);
    for (const float side : {-1.0f, 1.0f}) {
        shape.Box({-3.5f, std::fmin(side * 0.25f, side * 3.5f), -0.15f},
                  {3.5f, std::fmax(side * 0.25f, side * 3.5f), 0.15f}, Plate);
        for (const float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
            shape.Cone({x, side * 3.5f, 0.0f}, 0.3f, side * 0.6f, 4, Steel);
    }
    return shape.Take();
}

// Two posts beside the walkway holding the axle's ends at 5.625.
C3dFile SpikesPost()
{
    Shape shape(kAtlas, kBands);
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side * 4.2f;
        const float outer = side * 4.9f;
        shape.Box({std::fmin(inner, outer), 0.0f, -0.4f}, {std::fmax(inner, outer), 6.1f, 0.4f}, Stone);
        shape.Box({std::fmin(side * 3.8f, inner), 5.3f, -0.3f}, {std::fmax(side * 3.8f, inner), 5.95f, 0.3f}, Brass);
    }
    return shape.Take();
}

// A key-framed model from one shape a frame (frame 0, never shown, is frame 1's pose).
C3dFile KeyFramed(int frames, const std::function<C3dFile(int frame)>& pose)
{
    C3dFile model = pose(1);
    model.version = 4096;
    model.frames.clear();
    for (int frame = 0; frame < frames; ++frame)
        model.frames.push_back(pose(frame == 0 ? 1 : frame).vertices);
    model.vertices.clear();
    return model;
}

// The rock, its bottom at `bottom`: a block a little longer than the crush footprint is
// wide, drawn 0.9 back along z by the game, so centred 0.9 ahead here (and `shift`
// along z for the rock-stomp path's second and third rocks, drawn at the path's
// origin). The first vertex of its third triangle is a corner of its bottom
// (Shape::Box lays the -z side first).
C3dFile Rock(float bottom, float shift = 0.0f)
{
    Shape shape(kAtlas, kBands);
    const float z = 0.9f + shift;
    shape.Box({-3.0f, bottom, z - 1.2f}, {3.0f, bottom + kRockHeight, z + 1.2f}, Stone);
    shape.Box({-0.4f, bottom + kRockHeight, z - 0.4f}, {0.4f, bottom + kRockHeight + 0.5f, z + 0.4f}, Iron);
    return shape.Take();
}

// The rock-stomp path's frame: a post either side of the walkway at each winch, a beam
// along each side over them and a crossbeam under each drum.
C3dFile StompFrame()
{
    Shape shape(kAtlas, kBands);
    constexpr float winches[] = {0.9f, -6.6f, -14.1f};
    for (const float side : {-1.0f, 1.0f}) {
        for (const float z : winches)
            shape.Box({std::fmin(side * 4.2f, side * 4.8f), 0.0f, z - 0.3f},
                      {std::fmax(side * 4.2f, side * 4.8f), 10.6f, z + 0.3f}, Iron);
        shape.Box({std::fmin(side * 4.1f, side * 4.9f), 10.6f, -15.0f}, {std::fmax(side * 4.1f, side * 4.9f), 11.2f, 1.8f},
                  Iron);
    }
    for (const float z : winches)
        shape.Box({-4.2f, 10.2f, z - 0.25f}, {4.2f, 10.6f, z + 0.25f}, Brass);
    return shape.Take();
}

// The warning marks on the walkway under each rock: red bars across the footprint,
// flat on the floor (the game lifts them a little over it).
C3dFile StompWording()
{
    Shape shape(kAtlas, kBands);
    constexpr float footprints[][2] = {{-0.25f, 2.5f}, {-7.138f, -5.075f}, {-14.713f, -12.714f}};
    for (const auto& f : footprints)
        for (const float z : {f[0], f[1] - 0.4f})
            shape.Box({-3.25f, 0.0f, z}, {3.25f, 0.01f, z + 0.4f}, Glow);
    return shape.Take();
}

// The drum at the pad turns with the frames; the rope reaches down to the rock.
C3dFile Winch(int frame)
{
    Shape shape(kAtlas, kBands);
    const float bottom = ObstacleShapes::RockBottomAt(frame);
    const float turn = static_cast<float>(frame) * 0.35f;
    const float c = std::cos(turn) * 0.7f;
    const float s = std::sin(turn) * 0.7f;
    const Vec centre{0.0f, 9.6f, 0.9f};
    // A square drum turned about x, as two quads across it and its four faces.
    const Vec corners[4] = {{0, centre.y + c, centre.z + s},
                            {0, centre.y - s, centre.z + c},
                            {0, centre.y - c, centre.z - s},
                            {0, centre.y + s, centre.z - c}};
    for (int i = 0; i < 4; ++i) {
        const Vec a = corners[i];
        const Vec b = corners[(i + 1) % 4];
        shape.Quad({-1.6f, a.y, a.z}, {1.6f, a.y, a.z}, {1.6f, b.y, b.z}, {-1.6f, b.y, b.z}, i % 2 ? Brass : Iron,
                   {0.0f, centre.y, centre.z});
    }
    shape.Box({-0.08f, bottom + kRockHeight + 0.5f, 0.82f}, {0.08f, centre.y, 0.98f}, Rope);
    return shape.Take();
}

}  // namespace

float ObstacleShapes::RockBottomAt(int frame)
{
    const int rest = ObstacleContent::kStompRestFrame;
    const int landing = ObstacleContent::kStompFrames - 3;
    const int drop = 71;
    if (frame <= 1 || frame >= landing)
        return kRockLow;
    if (frame <= rest)
        return kRockLow + (kRockHigh - kRockLow) * static_cast<float>(frame - 1) / static_cast<float>(rest - 1);
    if (frame <= drop)
        return kRockHigh;
    const float t = static_cast<float>(frame - drop) / static_cast<float>(landing - drop);
    return kRockHigh - (kRockHigh - kRockLow) * t * t;
}

namespace {

// The rock-dodge slope's boulder about its middle, about 1.5 across: a stone core with
// knobs on every side, so that its spin shows as it rolls.
C3dFile Boulder()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-0.6f, -0.6f, -0.6f}, {0.6f, 0.6f, 0.6f}, Stone);
    shape.Box({-0.75f, -0.35f, -0.35f}, {0.75f, 0.35f, 0.35f}, Stone);
    shape.Box({-0.35f, -0.75f, -0.35f}, {0.35f, 0.75f, 0.35f}, Iron);
    shape.Box({-0.35f, -0.35f, -0.75f}, {0.35f, 0.35f, 0.75f}, Stone);
    return shape.Take();
}

}  // namespace

std::optional<C3dFile> ObstacleShapes::Named(std::string_view name)
{
    namespace C = ObstacleContent;
    if (name == C::kFireScenery.file)
        return BurnerHousings();
    if (name == C::kFireJetPad.file)
        return FireJetPad();
    if (name == C::kHammerPad.file)
        return Pad(true, 4.6f, 1.6f);
    if (name == C::kHammer.file)
        return Hammer();
    if (name == C::kRockStompPad.file)
        return Pad(false, 6.85f, 3.125f);
    if (name == C::kSpikesPad.file)
        return Pad(false, 6.4f, 1.2f);
    if (name == C::kHoverSpikes.file)
        return Spikes();
    if (name == C::kSpikesPost.file)
        return SpikesPost();
    if (name == C::kStompRock.file)
        return KeyFramed(C::kStompFrames, [](int frame) { return Rock(RockBottomAt(frame)); });
    if (name == C::kDodgeRock.file)
        return Boulder();
    if (name == C::kStompFrame.file)
        return StompFrame();
    if (name == C::kStompWording.file)
        return StompWording();
    if (name == C::kPathStompRocks[1].file)
        return KeyFramed(C::kStompFrames, [](int frame) { return Rock(RockBottomAt(frame), -7.2f); });
    if (name == C::kPathStompRocks[2].file)
        return KeyFramed(C::kStompFrames, [](int frame) { return Rock(RockBottomAt(frame), -14.8f); });
    if (name == C::kStompWinch.file)
        return KeyFramed(C::kStompFrames, [](int frame) { return Winch(frame); });
    return std::nullopt;
}
