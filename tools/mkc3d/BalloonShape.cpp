#include "tools/mkc3d/BalloonShape.h"

#include <cmath>
#include <numbers>

#include "tools/mkc3d/ShapeBuilder.h"

namespace {

enum Material { RedCloth, YellowCloth, Wicker, Rope };

constexpr float kBasketZ = -3.9f;
constexpr float kFloorTop = 0.35f;
constexpr float kEnvelopeY = 12.0f;
constexpr float kEnvelopeRadius = 5.5f;
// Twelve stripes of each colour; half as many stacks, the top and bottom rows fans.
constexpr int kSlices = 24;
constexpr int kStacks = 12;

struct Pose {
    float lift = 0.0f;   // the whole balloon
    float sway = 0.0f;   // sideways, in x
    float swell = 1.0f;  // the envelope's breathing
};

Pose PoseOf(int frame)
{
    using BalloonShape::kFrames;
    using BalloonShape::kRestFrames;
    const int shown = frame < 1 ? 1 : frame;
    Pose pose;
    if (shown <= kRestFrames) {
        pose.swell = 1.0f + 0.03f * std::sin(static_cast<float>(shown));
        return pose;
    }
    const float t = static_cast<float>(shown - kRestFrames) / static_cast<float>(kFrames - 1 - kRestFrames);
    pose.lift = BalloonShape::kRise * (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t));
    pose.sway = 0.4f * std::sin(static_cast<float>(shown) * 0.5f) * t;
    return pose;
}

// The balloon in one pose; every pose makes the same faces in the same order.
C3dFile Build(const Pose& pose)
{
    Shape shape(BalloonShape::kAtlas, BalloonShape::kBands);
    const auto at = [&](float x, float y, float z) { return Vec{x + pose.sway, y + pose.lift, z}; };
    const Vec centre = at(0.0f, kEnvelopeY, kBasketZ);
    const float r = kEnvelopeRadius * pose.swell;
    const auto onEnvelope = [&](int slice, int stack) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
        const float b = std::numbers::pi_v<float> * static_cast<float>(stack) / kStacks;
        // A little pointed towards the bottom, where the ropes meet.
        const float ring = r * std::sin(b) * (stack > kStacks / 2 ? 1.0f - 0.25f * std::cos(b) * std::cos(b) : 1.0f);
        return Vec{centre.x + ring * std::cos(a), centre.y + r * std::cos(b), centre.z + ring * std::sin(a)};
    };
    // A quad of the top row has its upper edge on the pole, one of the bottom row its lower
    // edge: there the triangle with two corners on the pole would cover nothing, in every
    // pose, and is left out.
    for (int stack = 0; stack < kStacks; ++stack)
        for (int slice = 0; slice < kSlices; ++slice) {
            const Vec upper = onEnvelope(slice, stack), nextUpper = onEnvelope(slice + 1, stack);
            const Vec lower = onEnvelope(slice, stack + 1), nextLower = onEnvelope(slice + 1, stack + 1);
            const Material cloth = slice % 2 == 0 ? RedCloth : YellowCloth;
            if (stack > 0)
                shape.Triangle(upper, nextUpper, nextLower, cloth, centre);
            if (stack + 1 < kStacks)
                shape.Triangle(upper, nextLower, lower, cloth, centre);
        }
    const float ropeTop = kEnvelopeY - kEnvelopeRadius * 0.8f;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) {
            const Vec low = at(x * 1.05f, 1.2f, kBasketZ + z * 1.05f);
            shape.Box({low.x - 0.05f, low.y, low.z - 0.05f}, {low.x + 0.05f, ropeTop + pose.lift, low.z + 0.05f}, Rope);
        }
    const Vec floorMin = at(-1.2f, 0.0f, kBasketZ - 1.2f), floorMax = at(1.2f, kFloorTop, kBasketZ + 1.2f);
    shape.Box(floorMin, floorMax, Wicker);
    for (const float s : {-1.0f, 1.0f}) {
        shape.Box(at(s < 0 ? -1.2f : 1.05f, kFloorTop, kBasketZ - 1.2f), at(s < 0 ? -1.05f : 1.2f, 1.3f, kBasketZ + 1.2f),
                  Wicker);
        shape.Box(at(-1.05f, kFloorTop, s < 0 ? kBasketZ - 1.2f : kBasketZ + 1.05f),
                  at(1.05f, 1.3f, s < 0 ? kBasketZ - 1.05f : kBasketZ + 1.2f), Wicker);
    }
    // The floor's mark, last: the game stands the hero on its centre.
    const float y = kFloorTop + 0.01f;
    shape.Triangle(at(-0.3f, y, kBasketZ - 0.2f), at(0.3f, y, kBasketZ - 0.2f), at(0.0f, y, kBasketZ + 0.4f), Wicker,
                   at(0.0f, 0.0f, kBasketZ));
    return shape.Take();
}

// The mark, made last, moves to its place among the faces: triangle 963. The balloon has
// fewer faces than that, so empty ones (all three corners on one vertex, which the game
// leaves out of its draws) fill the places before it.
void PlaceMark(C3dFile& model)
{
    using BalloonShape::kBasketTriangle;
    const C3dFace mark = model.faces.back();
    const C3dFaceTexture markTexture = model.layers[0].back();
    model.faces.pop_back();
    model.layers[0].pop_back();
    if (model.faces.size() < kBasketTriangle) {
        const size_t missing = kBasketTriangle - model.faces.size();
        model.faces.insert(model.faces.end(), missing, C3dFace{mark.a, mark.a, mark.a});
        model.layers[0].insert(model.layers[0].end(), missing, markTexture);
    }
    model.faces.insert(model.faces.begin() + kBasketTriangle, mark);
    model.layers[0].insert(model.layers[0].begin() + kBasketTriangle, markTexture);
}

}  // namespace

C3dFile BalloonShape::Model()
{
    C3dFile model = Build(PoseOf(0));
    model.version = 4096;
    for (int frame = 0; frame < kFrames; ++frame)
        model.frames.push_back(Build(PoseOf(frame)).vertices);
    model.vertices.clear();
    PlaceMark(model);
    return model;
}
