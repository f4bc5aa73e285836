#include "tools/mkc3d/HeroRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/mkc3d/CreatureRig.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A clip's stretch of frames and its pose at t from 0 (first frame) to 1 (last).
struct Segment {
    int first, last;
    CreaturePose (*pose)(float t);
};

// The clips of one model, and the frames the file holds.
struct ModelClips {
    std::string_view name;
    int frames;
    std::vector<Segment> segments;
};

float Ramp(float t, float from, float to)
{
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

// A walk step of one foot per half turn; a run strides further, lifts higher and leans.
CreaturePose Walking(float phase, float amplitude)
{
    CreaturePose pose;
    CreatureRig::Stride(pose, phase, amplitude, 0.12f, 0.25f, 25.0f);
    return pose;
}

constexpr float kRunLean = 12.0f;

CreaturePose Running(float phase, float amplitude)
{
    CreaturePose pose;
    CreatureRig::Stride(pose, phase, amplitude, 0.22f, 0.38f, 45.0f);
    pose.bodyLean = kRunLean * std::min(amplitude, 1.0f);
    return pose;
}

// Bending the knees before a jump: down, then up on the toes with the arms flung up.
CreaturePose TakeOff(float t, float lean)
{
    CreaturePose pose;
    const float down = std::sin(kPi * std::min(t / 0.7f, 1.0f));
    pose.bodyStretch = 1.0f - 0.18f * down;
    pose.armRaise[0] = pose.armRaise[1] = 20.0f + 90.0f * Ramp(t, 0.4f, 1.0f);
    pose.armSwing[0] = pose.armSwing[1] = -30.0f * down;
    pose.bodyLean = lean;
    return pose;
}

// The airborne pose: stretched, arms up, feet tucked under.
CreaturePose InTheAir(float amount)
{
    CreaturePose pose;
    pose.bodyStretch = 1.0f + 0.08f * amount;
    pose.armRaise[0] = pose.armRaise[1] = 110.0f * amount;
    pose.foot[0] = {0, 0.16f * amount, -0.06f * amount};
    pose.foot[1] = {0, 0.16f * amount, 0.06f * amount};
    return pose;
}

// A landing: the body squashes as the feet come down, then rises into `after`.
CreaturePose Landing(float t, const CreaturePose& after)
{
    const float squash = std::sin(kPi * std::min(t / 0.6f, 1.0f));
    const float blend = Ramp(t, 0.3f, 1.0f);
    CreaturePose pose = InTheAir(1.0f - Ramp(t, 0.0f, 0.3f));
    for (int side = 0; side < 2; ++side) {
        pose.armRaise[side] += (after.armRaise[side] - pose.armRaise[side]) * blend;
        pose.armSwing[side] = after.armSwing[side] * blend;
        pose.foot[side] = {after.foot[side].x * blend, pose.foot[side].y + after.foot[side].y * blend,
                           pose.foot[side].z * (1.0f - blend) + after.foot[side].z * blend};
    }
    pose.bodyLean = after.bodyLean * blend;
    pose.bodyStretch = 1.0f - 0.22f * squash;
    return pose;
}

// Each walk stop eases the feet down from the stride where it began: frames 8-9, 15-16,
// 23-24 and 30-31 of the walk loop.
CreaturePose WalkStop(float t, float fromLoopFrame)
{
    CreaturePose pose = Walking(2.0f * kPi * (fromLoopFrame - 1.0f) / 30.0f, 1.0f - t);
    pose.bodyStretch = 1.0f - 0.05f * std::sin(kPi * t);  // settling onto both feet
    return pose;
}

const ModelClips kIdle = {"idle", 33, {
    {1, 1, [](float) { return CreaturePose{}; }},
    // Setting off: the stride grows into the walk loop's first frame.
    {2, 16, [](float t) { return Walking(2.0f * kPi * (t - 1.0f) * 0.5f, t); }},
    {18, 23, [](float t) { return Running(2.0f * kPi * (t - 1.0f) * 0.3f, t); }},
    {25, 32, [](float t) { return TakeOff(t, 0.0f); }},
}};

const ModelClips kWalk = {"walk", 133, {
    {1, 31, [](float t) { return Walking(2.0f * kPi * t, 1.0f); }},
    {33, 43, [](float t) { return WalkStop(t, 8.5f); }},
    {45, 55, [](float t) { return WalkStop(t, 15.5f); }},
    {57, 67, [](float t) { return WalkStop(t, 23.5f); }},
    // Into a run: leaning in, the stride lengthening.
    {69, 74, [](float t) {
         CreaturePose pose = Running(2.0f * kPi * t * 0.5f, 1.0f);
         pose.bodyLean = kRunLean * t;
         return pose;
     }},
    {76, 83, [](float t) { return TakeOff(t, 0.0f); }},
    // A long fall: arms flailing over the head, feet kicking.
    {85, 120, [](float t) {
         CreaturePose pose = Walking(2.0f * kPi * 6.0f * t, 0.8f);
         pose.armRaise[0] = 140.0f + 25.0f * std::sin(2.0f * kPi * 5.0f * t);
         pose.armRaise[1] = 140.0f - 25.0f * std::sin(2.0f * kPi * 5.0f * t);
         pose.bodyStretch = 1.06f;
         return pose;
     }},
    {122, 132, [](float t) { return WalkStop(t, 30.5f); }},
}};

const ModelClips kRun = {"run", 69, {
    {1, 19, [](float t) { return Running(2.0f * kPi * t, 1.0f); }},
    {21, 34, [](float t) {  // braking: the lean swings back before the hero stands
         CreaturePose pose = Running(2.0f * kPi * 0.25f, 1.0f - t);
         pose.bodyLean = kRunLean * (1.0f - t) - 8.0f * std::sin(kPi * t);
         return pose;
     }},
    {48, 61, [](float t) { return TakeOff(t, kRunLean); }},
    {63, 68, [](float t) { return Running(2.0f * kPi * 0.75f, 1.0f - t); }},
}};

const ModelClips kJump = {"jump", 58, {
    {1, 14, [](float t) { return InTheAir(Ramp(t, 0.0f, 0.5f)); }},
    {16, 27, [](float t) { return Landing(t, CreaturePose{}); }},
    {29, 41, [](float t) { return Landing(t, Walking(2.0f * kPi * t * 0.4f, t)); }},
    {43, 57, [](float t) { return Landing(t, Running(2.0f * kPi * t * 0.7f, t)); }},
}};

const ModelClips kSuperJump = {"superjump", 118, {
    // Flat on the ground after a long fall, then springing up with the arms spread.
    {70, 99, [](float t) {
         CreaturePose pose;
         const float flat = Ramp(t, 0.0f, 0.15f) * (1.0f - Ramp(t, 0.5f, 0.9f));
         pose.bodyStretch = 1.0f - 0.4f * flat + 0.1f * std::sin(kPi * Ramp(t, 0.8f, 1.0f));
         pose.armRaise[0] = pose.armRaise[1] = 80.0f + 70.0f * Ramp(t, 0.6f, 1.0f);
         pose.foot[0] = {-0.12f * flat, 0, 0};
         pose.foot[1] = {0.12f * flat, 0, 0};
         return pose;
     }},
    // The bounce: a squash and stretch that dies away.
    {101, 117, [](float t) {
         CreaturePose pose;
         const float wobble = std::sin(2.0f * kPi * 2.0f * t) * (1.0f - t);
         pose.bodyStretch = 1.0f + 0.2f * wobble;
         pose.armRaise[0] = pose.armRaise[1] = 60.0f * (1.0f - t) + 20.0f * wobble;
         return pose;
     }},
}};

const ModelClips kThrow = {"throw", 41, {
    // The right arm swings back, then over the shoulder and forward to let go.
    {1, 40, [](float t) {
         CreaturePose pose;
         const float back = std::sin(kPi * Ramp(t, 0.0f, 0.5f));
         const float over = Ramp(t, 0.35f, 0.7f);
         pose.armSwing[0] = -70.0f * back + 150.0f * over * (1.0f - Ramp(t, 0.8f, 1.0f));
         pose.armRaise[0] = 30.0f * back;
         pose.armSwing[1] = 30.0f * back;
         pose.bodyLean = -6.0f * back + 10.0f * over * (1.0f - Ramp(t, 0.8f, 1.0f));
         return pose;
     }},
}};

const ModelClips& ClipsOf(HeroModel model)
{
    switch (model) {
    case HeroModel::Idle: return kIdle;
    case HeroModel::Walk: return kWalk;
    case HeroModel::Run: return kRun;
    case HeroModel::Jump: return kJump;
    case HeroModel::SuperJump: return kSuperJump;
    case HeroModel::Throw: return kThrow;
    }
    return kIdle;
}

// A lumpy rock: an octahedron split twice, its points pushed out to a bumpy sphere.
// u runs round the rock and v over the middle band of the skin picture.
C3dFile Rock(const std::string& texture, float radius)
{
    std::vector<C3dVertex> points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::array<uint16_t, 3>> triangles = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                                     {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    for (int split = 0; split < 2; ++split) {
        std::vector<std::array<uint16_t, 3>> finer;
        const auto middle = [&points](uint16_t a, uint16_t b) {
            points.push_back({(points[a].x + points[b].x) / 2, (points[a].y + points[b].y) / 2,
                              (points[a].z + points[b].z) / 2});
            return static_cast<uint16_t>(points.size() - 1);
        };
        for (const auto& t : triangles) {
            const uint16_t ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
            finer.insert(finer.end(), {{t[0], ab, ca}, {ab, t[1], bc}, {ca, bc, t[2]}, {ab, bc, ca}});
        }
        triangles = std::move(finer);
    }
    C3dFile model;
    model.flags = 2;
    model.textureNames = {texture};
    model.layers.resize(1);
    for (C3dVertex& p : points) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        const float bump = 1.0f + 0.12f * std::sin(5.0f * p.x + 3.0f * p.z) * std::cos(4.0f * p.y);
        p = {p.x / length * radius * bump, p.y / length * radius * bump * 0.8f, p.z / length * radius * bump};
    }
    for (const auto& t : triangles) {
        model.faces.push_back({t[0], t[1], t[2]});
        C3dFaceTexture face;
        face.texture = 0;
        for (int k = 0; k < 3; ++k) {
            const C3dVertex& p = points[t[k]];
            face.uv[k * 2] = 0.5f + std::atan2(p.z, p.x) / (2.0f * kPi);
            face.uv[k * 2 + 1] = 0.5f + 0.2f * p.y / radius;
        }
        model.layers[0].push_back(face);
    }
    model.vertices = std::move(points);
    return model;
}

constexpr float kRockRadius = 0.12f;

}  // namespace

std::optional<HeroModel> HeroRig::ModelNamed(std::string_view name)
{
    for (HeroModel model : {HeroModel::Idle, HeroModel::Walk, HeroModel::Run, HeroModel::Jump,
                            HeroModel::SuperJump, HeroModel::Throw})
        if (ClipsOf(model).name == name)
            return model;
    return std::nullopt;
}

int HeroRig::FrameCount(HeroModel model)
{
    return ClipsOf(model).frames;
}

int HeroRig::LastClipFrame(HeroModel model)
{
    int last = 0;
    for (const Segment& segment : ClipsOf(model).segments)
        last = std::max(last, segment.last);
    return last;
}

C3dFile HeroRig::Body(HeroModel model)
{
    const ModelClips& clips = ClipsOf(model);
    // Frames between clips hold the rest pose.
    const auto poseAt = [&clips](int frame) {
        for (const Segment& segment : clips.segments) {
            if (frame < segment.first || frame > segment.last)
                continue;
            const int span = segment.last - segment.first;
            return segment.pose(span > 0 ? static_cast<float>(frame - segment.first) / static_cast<float>(span) : 0.0f);
        }
        return CreaturePose{};
    };
    return CreatureRig::Model(*CreatureRig::LookNamed("hero"), poseAt, clips.frames);
}

C3dFile HeroRig::ThrownRock(const std::string& texture)
{
    C3dFile rock = Rock(texture, kRockRadius);
    rock.version = 4096;
    // From the right hand over the head, out ahead of the hero and down to the ground.
    constexpr int kFrames = 31;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float t = frame == 0 ? 0.0f : static_cast<float>(frame - 1) / static_cast<float>(kFrames - 2);
        const C3dVertex at{-0.55f * (1.0f - t), 1.4f + 2.0f * t - 2.6f * t * t, 6.0f * t};
        const float spin = 4.0f * kPi * t;
        std::vector<C3dVertex> vertices;
        vertices.reserve(rock.vertices.size());
        for (const C3dVertex& p : rock.vertices)
            vertices.push_back({at.x + p.x, at.y + p.y * std::cos(spin) - p.z * std::sin(spin),
                                at.z + p.y * std::sin(spin) + p.z * std::cos(spin)});
        rock.frames.push_back(std::move(vertices));
    }
    rock.vertices.clear();
    return rock;
}

C3dFile HeroRig::StillRock(const std::string& texture)
{
    C3dFile rock = Rock(texture, kRockRadius);
    for (C3dVertex& p : rock.vertices)
        p.y += kRockRadius * 0.9f;  // resting on the ground, its lowest bump on it
    return rock;
}
