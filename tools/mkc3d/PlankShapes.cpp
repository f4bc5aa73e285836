#include "tools/mkc3d/PlankShapes.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/mkc3d/ShapeBuilder.h"

namespace {

enum Material { Wood, Splinter, Rock, Rope, Iron };

constexpr float kHalfWidth = 1.5625f;
constexpr float kTop = 0.06f;
constexpr float kBottom = -0.2f;
constexpr float kNearEnd = 4.5f;
constexpr float kFarEnd = -17.0f;
constexpr float kCrack = -6.25f;
constexpr float kNearLip = 2.0f;
constexpr float kFarLip = -14.5f;

// The three boards side by side (x from, to) and where each breaks, about the middle.
constexpr float kBoards[3][2] = {{-kHalfWidth, -0.56f}, {-0.5f, 0.5f}, {0.56f, kHalfWidth}};
constexpr float kJag[3] = {0.35f, -0.4f, 0.15f};

using Transform = std::function<Vec(Vec)>;

// A box given by its rest corners, placed by `place` (a rigid move), its faces turned
// away from its moved centre.
void PlacedBox(Shape& shape, Vec min, Vec max, int material, const Transform& place)
{
    std::array<Vec, 8> corner;
    for (int k = 0; k < 8; ++k)
        corner[k] = place({(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z});
    const Vec in = place({(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2});
    static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                         {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
    for (const auto& side : kSides)
        shape.Quad(corner[side[0]], corner[side[1]], corner[side[2]], corner[side[3]], material, in);
}

Vec Normalised(Vec v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0 ? Vec{v.x / length, v.y / length, v.z / length} : Vec{1, 0, 0};
}

// A square beam of half-thickness `t` from a to b (a rope, a strap).
void Beam(Shape& shape, Vec a, Vec b, float t, int material)
{
    const Vec along = Normalised(Sub(b, a));
    const Vec side = Normalised(std::fabs(along.y) > 0.9f ? Cross(along, {1, 0, 0}) : Cross(along, {0, 1, 0}));
    const Vec up = Cross(side, along);
    const auto at = [&](Vec from, float s, float u) {
        return Vec{from.x + (side.x * s + up.x * u) * t, from.y + (side.y * s + up.y * u) * t,
                   from.z + (side.z * s + up.z * u) * t};
    };
    const Vec in{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    const std::array<std::array<float, 2>, 4> ring = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int i = 0; i < 4; ++i) {
        const auto& p = ring[i];
        const auto& q = ring[(i + 1) % 4];
        shape.Quad(at(a, p[0], p[1]), at(a, q[0], q[1]), at(b, q[0], q[1]), at(b, p[0], p[1]), material, in);
    }
    shape.Quad(at(a, -1, -1), at(a, 1, -1), at(a, 1, 1), at(a, -1, 1), material, in);
    shape.Quad(at(b, -1, -1), at(b, 1, -1), at(b, 1, 1), at(b, -1, 1), material, in);
}

// How far the halves have tipped (radians) and dropped at a frame.
struct Pose {
    float tilt = 0.0f;
    float drop = 0.0f;
    float shardDrop = 0.0f;
};

Pose PoseOf(int frame)
{
    const float degrees = std::numbers::pi_v<float> / 180.0f;
    const float f = static_cast<float>(frame < 1 ? 1 : frame);
    Pose pose;
    if (f <= 5.0f) {
        pose.tilt = 2.5f * (f - 1.0f) * degrees;
    } else if (f <= 12.0f) {
        pose.tilt = (10.0f + (f - 5.0f) / 7.0f * 50.0f) * degrees;
        pose.drop = 0.1f * (f - 5.0f);
    } else {
        pose.tilt = (60.0f + (f - 12.0f) / 8.0f * 30.0f) * degrees;
        pose.drop = 0.7f + 0.25f * (f - 12.0f) * (f - 12.0f);
    }
    pose.shardDrop = 0.12f * (f - 1.0f) * (f - 1.0f);
    return pose;
}

// One half of the plank tips about its lip at `lipZ`: `toward` is +1 when the middle
// lies towards +z from the lip (the far half), -1 for the near half.
Transform Tipped(float lipZ, float toward, const Pose& pose)
{
    return [=](Vec p) {
        const float along = toward * (p.z - lipZ);
        const float c = std::cos(pose.tilt), s = std::sin(pose.tilt);
        return Vec{p.x, -along * s + p.y * c - pose.drop, lipZ + toward * (along * c + p.y * s)};
    };
}

// Boards from `endZ` to the break, a batten at each `battenZ`, an iron strap near the
// break; the splinters at the break show once it opens.
void Half(Shape& shape, float endZ, float toward, float battenZ1, float battenZ2, const Transform& place)
{
    for (int i = 0; i < 3; ++i) {
        const float breakZ = kCrack + kJag[i];
        const float from = std::fmin(endZ, breakZ), to = std::fmax(endZ, breakZ);
        PlacedBox(shape, {kBoards[i][0], kBottom, from}, {kBoards[i][1], kTop, to}, Wood, place);
        // A splinter sticking out of the break, pale where the wood tore.
        const float mid = (kBoards[i][0] + kBoards[i][1]) / 2;
        const float tip = breakZ + toward * -0.45f;
        const float left = kBoards[i][0] + 0.1f, right = kBoards[i][1] - 0.1f;
        shape.Triangle(place({left, kTop - 0.02f, breakZ}), place({right, kTop - 0.02f, breakZ}),
                       place({mid, kTop - 0.1f, tip}), Splinter, place({mid, kBottom, breakZ + toward * 0.3f}));
        shape.Triangle(place({left, kBottom + 0.02f, breakZ}), place({right, kBottom + 0.02f, breakZ}),
                       place({mid, kTop - 0.1f, tip}), Splinter, place({mid, kTop, breakZ + toward * 0.3f}));
    }
    for (const float z : {battenZ1, battenZ2})
        PlacedBox(shape, {-kHalfWidth - 0.05f, kTop, z - 0.18f}, {kHalfWidth + 0.05f, kTop + 0.08f, z + 0.18f}, Wood,
                  place);
    const float strapZ = kCrack - toward * 1.6f;
    PlacedBox(shape, {-kHalfWidth - 0.03f, kBottom - 0.03f, strapZ - 0.1f},
              {kHalfWidth + 0.03f, kTop + 0.03f, strapZ + 0.1f}, Iron, place);
}

C3dFile PlankPose(int frame)
{
    Shape shape(PlankShapes::kAtlas, PlankShapes::kBands);
    const Pose pose = PoseOf(frame);
    Half(shape, kNearEnd, -1.0f, 3.4f, -2.5f, Tipped(kNearLip, -1.0f, pose));
    Half(shape, kFarEnd, 1.0f, -10.0f, -15.9f, Tipped(kFarLip, 1.0f, pose));
    // Chips of wood that fall from the break as it opens (hidden in the boards at rest).
    const float shards[4] = {-1.2f, -0.35f, 0.3f, 1.15f};
    for (int i = 0; i < 4; ++i) {
        const float spin = 0.5f * static_cast<float>((frame < 1 ? 1 : frame) - 1) * (i % 2 == 0 ? 1.0f : -1.0f);
        const Vec centre{shards[i], -0.07f - pose.shardDrop, kCrack + 0.2f * static_cast<float>(i % 3 - 1)};
        const Transform place = [=](Vec p) {
            const float c = std::cos(spin), s = std::sin(spin);
            return Vec{centre.x + p.x * c - p.y * s, centre.y + p.x * s + p.y * c, centre.z + p.z};
        };
        PlacedBox(shape, {-0.12f, -0.05f, -0.1f}, {0.12f, 0.05f, 0.1f}, Splinter, place);
    }
    return shape.Take();
}

}  // namespace

C3dFile PlankShapes::Scenery()
{
    Shape shape(kAtlas, kBands);
    // The chasm's walls under the gap, below the walkway's rock sides.
    for (const float s : {-1.0f, 1.0f}) {
        const float inner = s * 3.9f, outer = s * 6.25f;
        shape.Box({std::fmin(inner, outer), -9.0f, kFarLip + 0.6f}, {std::fmax(inner, outer), -1.3f, kNearLip - 0.6f},
                  Rock);
        Dice dice(s > 0 ? 11 : 12);
        for (int i = 0; i < 5; ++i) {
            const float z = kFarLip + 1.5f + 2.4f * static_cast<float>(i);
            const float y = dice.Next(-7.0f, -2.5f);
            const float reach = s * dice.Next(0.4f, 0.9f);
            const float height = dice.Next(0.6f, 1.4f);
            const float length = dice.Next(0.8f, 1.6f);
            const float near = std::fmin(inner, inner - reach), far = std::fmax(inner, inner - reach);
            shape.Box({near, y, z}, {far, y + height, z + length}, Rock);
        }
    }
    // Rock lips at both ends of the gap, either side of the plank.
    for (const float s : {-1.0f, 1.0f})
        for (const float lip : {kNearLip, kFarLip}) {
            const float x0 = s * 1.75f, x1 = s * 3.4f;
            const float z0 = lip > 0 ? lip - 0.5f : lip - 0.6f;
            shape.Box({std::fmin(x0, x1), -0.6f, z0}, {std::fmax(x0, x1), 0.12f, z0 + 1.1f}, Rock);
        }
    // A tying post beside each end of the plank, on the rock beside the walkway, roped
    // to the plank's end.
    for (const float s : {-1.0f, 1.0f})
        for (const float z : {3.4f, -15.9f}) {
            const float x = s * 4.3f;
            shape.Box({x - 0.2f, -0.4f, z - 0.2f}, {x + 0.2f, 1.4f, z + 0.2f}, Wood);
            shape.Box({x - 0.24f, 1.4f, z - 0.24f}, {x + 0.24f, 1.5f, z + 0.24f}, Iron);
            Beam(shape, {x - s * 0.2f, 1.1f, z}, {s * (kHalfWidth - 0.1f), kTop + 0.05f, z > 0 ? z + 0.5f : z - 0.5f},
                 0.05f, Rope);
        }
    return shape.Take();
}

C3dFile PlankShapes::Plank()
{
    C3dFile model = PlankPose(1);
    model.version = 4096;
    model.frames.clear();
    for (int frame = 0; frame < kFrames; ++frame)
        model.frames.push_back(PlankPose(frame).vertices);
    model.vertices.clear();
    return model;
}

std::optional<C3dFile> PlankShapes::Named(std::string_view name)
{
    if (name == PathContent::kPlankScenery.file)
        return Scenery();
    if (name == PathContent::kPlank.file)
        return Plank();
    return std::nullopt;
}
