#include "tools/mkc3d/CreatureRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "Base/Content/CreatureContent.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int8_t kSkin = 0, kMouths = 1, kEyes = 2;

// The parts that move apart from one another.
enum class Bone { Body, ArmRight, ArmLeft, FootRight, FootLeft };

struct Vec {
    float x = 0, y = 0, z = 0;
};

Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

using Pose = CreaturePose;

// Faces as they are built, in groups the rig puts in order at the end.
struct Group {
    std::vector<C3dFace> faces;
    std::vector<C3dFaceTexture> textures;
};

class Builder {
public:
    explicit Builder(const CreatureLook& look) : m_look(look), m_s(look.size) {}

    C3dFile Build(const CreaturePoseAt& poseAt, int frames);

private:
    uint16_t Vertex(Vec at, Bone bone)
    {
        m_rest.push_back(at);
        m_bones.push_back(bone);
        return static_cast<uint16_t>(m_rest.size() - 1);
    }
    static void Face(Group& group, uint16_t a, uint16_t b, uint16_t c, int8_t texture, std::array<float, 6> uv)
    {
        group.faces.push_back({a, b, c});
        C3dFaceTexture face;
        face.texture = texture;
        face.uv = uv;
        group.textures.push_back(face);
    }
    void Ellipsoid(Group& group, Vec centre, Vec radii, int slices, int stacks, Bone bone, float vLow, float vHigh);
    void Box(Group& group, Vec centre, Vec half, Bone bone, float v);
    void Eye(Group& group, Vec centre, float radius);
    void Mouth(Group& group, Vec centre, float width, float height);
    float FrontZ(float x, float y) const;
    Vec Posed(size_t vertex, const Pose& pose) const;

    const CreatureLook& m_look;
    const float m_s;
    std::vector<Vec> m_rest;
    std::vector<Bone> m_bones;
};

// The body's centre and radii, for the face on its front.
constexpr Vec kBodyCentre{0, 0.8f, 0};
constexpr Vec kBodyRadii{0.55f, 0.7f, 0.5f};
constexpr Vec kShoulder{0.55f, 0.95f, 0};

Vec Scaled(Vec v, float s) { return {v.x * s, v.y * s, v.z * s}; }

float Builder::FrontZ(float x, float y) const
{
    const Vec c = Scaled(kBodyCentre, m_s), r = Scaled(kBodyRadii, m_s);
    const float dx = x / r.x, dy = (y - c.y) / r.y;
    return r.z * std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
}

// Outward faces counter-clockwise; u round the body, v from vLow at the bottom to vHigh.
void Builder::Ellipsoid(Group& group, Vec centre, Vec radii, int slices, int stacks, Bone bone, float vLow, float vHigh)
{
    const size_t first = m_rest.size();
    for (int j = 0; j <= stacks; ++j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            Vertex({centre.x + radii.x * std::sin(theta) * std::cos(phi), centre.y + radii.y * std::cos(theta),
                    centre.z + radii.z * std::sin(theta) * std::sin(phi)},
                   bone);
        }
    }
    const auto at = [&](int i, int j) { return static_cast<uint16_t>(first + static_cast<size_t>(j * (slices + 1) + i)); };
    const auto u = [&](int i) { return static_cast<float>(i) / static_cast<float>(slices); };
    const auto v = [&](int j) { return vHigh - (vHigh - vLow) * static_cast<float>(j) / static_cast<float>(stacks); };
    // The rows at the poles are one point each: there a quad's triangle with two corners
    // on the pole would cover nothing and still cost the drawing its work.
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            if (j + 1 < stacks)
                Face(group, at(i, j), at(i + 1, j + 1), at(i, j + 1), kSkin,
                     {u(i), v(j), u(i + 1), v(j + 1), u(i), v(j + 1)});
            if (j > 0)
                Face(group, at(i, j), at(i + 1, j), at(i + 1, j + 1), kSkin,
                     {u(i), v(j), u(i + 1), v(j), u(i + 1), v(j + 1)});
        }
}

void Builder::Box(Group& group, Vec c, Vec h, Bone bone, float v)
{
    // Corners: bit 0 x, bit 1 y, bit 2 z.
    uint16_t corner[8];
    for (int k = 0; k < 8; ++k)
        corner[k] = Vertex({c.x + ((k & 1) ? h.x : -h.x), c.y + ((k & 2) ? h.y : -h.y), c.z + ((k & 4) ? h.z : -h.z)},
                           bone);
    // Each side's corners counter-clockwise seen from outside.
    constexpr int kSides[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {0, 4, 6, 2}, {5, 1, 3, 7}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    for (const auto& side : kSides) {
        Face(group, corner[side[0]], corner[side[1]], corner[side[2]], kSkin, {0.1f, v, 0.9f, v, 0.9f, v});
        Face(group, corner[side[0]], corner[side[2]], corner[side[3]], kSkin, {0.1f, v, 0.9f, v, 0.1f, v});
    }
}

// 21 triangles round a centre, facing the front.
void Builder::Eye(Group& group, Vec centre, float radius)
{
    constexpr int kRim = static_cast<int>(CreatureRig::kEyeTriangles / 2);
    constexpr float kUvRadius = 0.3f;
    const uint16_t middle = Vertex(centre, Bone::Body);
    const size_t first = m_rest.size();
    for (int k = 0; k < kRim; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / kRim;
        Vertex({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z}, Bone::Body);
    }
    for (int k = 0; k < kRim; ++k) {
        const int next = (k + 1) % kRim;
        const float a = 2.0f * kPi * static_cast<float>(k) / kRim, b = 2.0f * kPi * static_cast<float>(next) / kRim;
        Face(group, middle, static_cast<uint16_t>(first + k), static_cast<uint16_t>(first + next), kEyes,
             {0.5f, 0.5f, 0.5f + kUvRadius * std::cos(a), 0.5f + kUvRadius * std::sin(a),
              0.5f + kUvRadius * std::cos(b), 0.5f + kUvRadius * std::sin(b)});
    }
}

// The eight triangles of the mouth, laid out as their atlas coordinates: four strips
// across, showing cell 4 (the rest mouth) to begin with.
void Builder::Mouth(Group& group, Vec centre, float width, float height)
{
    static constexpr float kPatch[24][2] = {
        {0.0f, 0.0f},      {0.0625f, 0.0f},   {0.0f, 0.125f},   {0.0625f, 0.0f},   {0.0625f, 0.125f}, {0.0f, 0.125f},
        {0.0625f, 0.0f},   {0.125f, 0.0f},    {0.125f, 0.125f}, {0.125f, 0.125f},  {0.0625f, 0.125f}, {0.0625f, 0.0f},
        {0.1875f, 0.0f},   {0.25f, 0.0f},     {0.25f, 0.125f},  {0.1875f, 0.125f}, {0.1875f, 0.0f},   {0.25f, 0.125f},
        {0.125f, 0.0f},    {0.1875f, 0.0f},   {0.125f, 0.125f}, {0.1875f, 0.125f}, {0.125f, 0.125f},  {0.1875f, 0.0f},
    };
    constexpr float kRestU = 0.75f, kRestV = 0.875f;
    for (int t = 0; t < 8; ++t) {
        uint16_t corner[3];
        std::array<float, 6> uv{};
        for (int k = 0; k < 3; ++k) {
            const float* p = kPatch[t * 3 + k];
            const float x = centre.x - width / 2 + p[0] / 0.25f * width;
            const float y = centre.y - height / 2 + p[1] / 0.125f * height;
            corner[k] = Vertex({x, y, centre.z}, Bone::Body);
            uv[k * 2] = p[0] + kRestU;
            uv[k * 2 + 1] = p[1] + kRestV;
        }
        Face(group, corner[0], corner[1], corner[2], kMouths, uv);
    }
}

Vec RotateX(Vec v, Vec pivot, float degrees)
{
    const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    const float y = v.y - pivot.y, z = v.z - pivot.z;
    return {v.x, pivot.y + y * c - z * s, pivot.z + y * s + z * c};
}

Vec RotateZ(Vec v, Vec pivot, float degrees)
{
    const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    const float x = v.x - pivot.x, y = v.y - pivot.y;
    return {pivot.x + x * c - y * s, pivot.y + x * s + y * c, v.z};
}

Vec Builder::Posed(size_t vertex, const Pose& pose) const
{
    Vec v = m_rest[vertex];
    const Bone bone = m_bones[vertex];
    if (bone == Bone::FootRight || bone == Bone::FootLeft)
    {
        const C3dVertex& foot = pose.foot[bone == Bone::FootRight ? 0 : 1];
        return Add(v, {foot.x, foot.y, foot.z});
    }
    if (bone == Bone::ArmRight || bone == Bone::ArmLeft) {
        const int side = bone == Bone::ArmRight ? 0 : 1;
        const Vec shoulder{side == 0 ? -kShoulder.x * m_s : kShoulder.x * m_s, kShoulder.y * m_s, 0};
        // The right arm (on -x) turns out to -x as it rises, the left one to +x.
        v = RotateZ(v, shoulder, side == 0 ? -pose.armRaise[0] : pose.armRaise[1]);
        v = RotateX(v, shoulder, -pose.armSwing[side]);
    }
    v.y *= pose.bodyStretch;
    v = RotateX(v, {0, 0, 0}, pose.bodyLean);
    v.y += pose.bodyLift;
    return v;
}

// A ramp from 0 to 1 over [from, to] of the frame number.
float Ramp(float f, float from, float to)
{
    return std::clamp((f - from) / (to - from), 0.0f, 1.0f);
}

// Strides of the feet and the arms' swing at a phase and an amplitude.
void StrideOf(Pose& pose, float phase, float amplitude, float lift, float reach, float swing)
{
    const float s = std::sin(phase);
    pose.foot[0] = {0, lift * amplitude * std::max(0.0f, s), reach * amplitude * s};
    pose.foot[1] = {0, lift * amplitude * std::max(0.0f, -s), -reach * amplitude * s};
    pose.armSwing[0] = -swing * amplitude * s;
    pose.armSwing[1] = swing * amplitude * s;
    pose.bodyLift = 0.03f * amplitude * std::abs(s);
}

Pose PoseAt(CreatureMotion motion, int frame, float s)
{
    Pose pose;
    const float f = static_cast<float>(frame);
    switch (motion) {
    case CreatureMotion::Still:
        break;
    case CreatureMotion::Wave:  // the right hand high, waving twice over frames 1-30
        pose.armRaise[0] = 150.0f + 25.0f * std::sin(2.0f * kPi * 2.0f * (f - 1.0f) / 30.0f);
        pose.armRaise[1] = 10.0f;
        break;
    case CreatureMotion::Walk: {  // 1-16 first step, 18-48 stride, then the four stops
        // Each stop puts the feet down from where the stride was when it began.
        struct Stop {
            float first, last, fromFrame;
        };
        constexpr Stop kStops[] = {{50, 61, 18}, {63, 78, 25}, {80, 95, 33}, {97, 112, 40}};
        const auto phaseAt = [](float frame) { return 2.0f * kPi * (frame - 1.0f) / 31.0f; };
        float amplitude = f <= 17.0f ? Ramp(f, 1.0f, 16.0f) : 1.0f;
        float phase = phaseAt(f);
        for (const Stop& stop : kStops)
            if (f >= stop.first - 1.0f && f <= stop.last) {
                amplitude = 1.0f - Ramp(f, stop.first, stop.last);
                phase = phaseAt(stop.fromFrame);
            }
        StrideOf(pose, phase, amplitude, 0.12f * s, 0.25f * s, 25.0f);
        break;
    }
    case CreatureMotion::Sleep:  // slumped forward, breathing slowly
        pose.bodyLean = 14.0f;
        pose.bodyStretch = 0.94f + 0.03f * std::sin(2.0f * kPi * (f - 1.0f) / 14.0f);
        pose.armSwing[0] = pose.armSwing[1] = 15.0f;
        break;
    case CreatureMotion::WakeUp: {  // a jump with the arms flung up
        const float k = std::sin(kPi * std::clamp((f - 1.0f) / 15.0f, 0.0f, 1.0f));
        pose.bodyLift = 0.45f * s * k;
        pose.armRaise[0] = pose.armRaise[1] = 160.0f * k;
        break;
    }
    case CreatureMotion::RunOnSpot: {  // 1-5 start, 5-20 running, 20-27 end
        const float amplitude = Ramp(f, 1.0f, 5.0f) * (1.0f - Ramp(f, 20.0f, 27.0f));
        StrideOf(pose, 2.0f * kPi * 2.0f * (f - 5.0f) / 15.0f, amplitude, 0.25f * s, 0.05f * s, 45.0f);
        break;
    }
    case CreatureMotion::JumpingJacks: {  // 1-6 start, 6-26 two jacks, 26-31 end
        const float k = f <= 6.0f ? Ramp(f, 1.0f, 6.0f) * 0.5f
                      : f >= 26.0f ? (1.0f - Ramp(f, 26.0f, 31.0f)) * 0.5f
                                   : std::abs(std::sin(2.0f * kPi * (f - 6.0f) / 20.0f + kPi / 6.0f));
        pose.bodyLift = 0.3f * s * k;
        pose.armRaise[0] = pose.armRaise[1] = 165.0f * k;
        pose.foot[0] = {-0.15f * s * k, 0, 0};
        pose.foot[1] = {0.15f * s * k, 0, 0};
        break;
    }
    case CreatureMotion::Breathe:
        pose.bodyStretch = 1.0f + 0.04f * std::sin(2.0f * kPi * (f - 1.0f) / 14.0f);
        break;
    case CreatureMotion::BreatheBlink:
        pose.bodyStretch = 1.0f + 0.03f * std::sin(2.0f * kPi * (f - 1.0f) / 13.0f);
        pose.bodyLean = 3.0f * std::sin(2.0f * kPi * (f - 1.0f) / 13.0f);
        break;
    }
    return pose;
}

void Append(C3dFile& model, const Group& group, size_t from, size_t to)
{
    model.faces.insert(model.faces.end(), group.faces.begin() + from, group.faces.begin() + to);
    model.layers[0].insert(model.layers[0].end(), group.textures.begin() + from, group.textures.begin() + to);
}

// `count` empty triangles on `vertex`, in the skin so that they join its run of draws.
void AppendEmpty(C3dFile& model, uint16_t vertex, size_t count)
{
    C3dFaceTexture skin;
    skin.texture = kSkin;
    skin.uv = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    model.faces.insert(model.faces.end(), count, C3dFace{vertex, vertex, vertex});
    model.layers[0].insert(model.layers[0].end(), count, skin);
}

void Append(Group& to, const Group& from)
{
    to.faces.insert(to.faces.end(), from.faces.begin(), from.faces.end());
    to.textures.insert(to.textures.end(), from.textures.begin(), from.textures.end());
}

// A group the game finds at a fixed triangle.
struct Placed {
    const Group& group;
    size_t at;
};

// How many slices the body has round (and half as many stacks, two triangles each). The
// game draws every creature's triangles each frame, so every body is the lightest that
// is still round at the size a creature is seen: the hero, the nearest, is about a
// hundred pixels across, where the outline of twenty slices strays from the ellipse by
// under two-thirds of a pixel (sixteen show flats).
constexpr int kBodySlices = 20;
// A foot is flat and a fifth of the body's width: eight slices round still look round.
constexpr int kFootSlices = 8;
// The rig makes no model of more triangles than this: a mouth placed past it is a
// mistake in the look.
constexpr size_t kMostTriangles = 4096;

// The free triangles in their order, with each placed group put in at its triangle; where
// the free triangles run out before a group's place, empty ones (all three corners on one
// vertex, which the game leaves out of its draws) fill the places between. No faces when a
// placed group would land on an earlier one or past the most triangles.
C3dFile Assemble(const Group& free, std::initializer_list<Placed> placed)
{
    C3dFile model;
    model.layers.resize(1);
    size_t taken = 0;
    for (const Placed& group : placed) {
        const size_t filled = model.faces.size();
        if (group.at < filled || group.at + group.group.faces.size() > kMostTriangles)
            return {};
        const size_t fromFree = std::min(group.at - filled, free.faces.size() - taken);
        Append(model, free, taken, taken + fromFree);
        taken += fromFree;
        AppendEmpty(model, free.faces.front().a, group.at - model.faces.size());
        Append(model, group.group, 0, group.group.faces.size());
    }
    Append(model, free, taken, free.faces.size());
    return model;
}

// The feet, the arms and the General's cap or the hero's crest come first among the free
// triangles and the body after them, so that they too fill the places before the mouth.
C3dFile Builder::Build(const CreaturePoseAt& poseAt, int frames)
{
    const float s = m_s;
    Group limbs, body, eyes, mouth;
    Box(limbs, {-kShoulder.x * s, (kShoulder.y - 0.27f) * s, 0}, {0.07f * s, 0.27f * s, 0.07f * s}, Bone::ArmRight,
        0.5f);
    Box(limbs, {kShoulder.x * s, (kShoulder.y - 0.27f) * s, 0}, {0.07f * s, 0.27f * s, 0.07f * s}, Bone::ArmLeft,
        0.5f);
    Ellipsoid(limbs, {-0.22f * s, 0.08f * s, 0.08f * s}, {0.15f * s, 0.08f * s, 0.22f * s}, kFootSlices,
              kFootSlices / 2, Bone::FootRight, 0.05f, 0.2f);
    Ellipsoid(limbs, {0.22f * s, 0.08f * s, 0.08f * s}, {0.15f * s, 0.08f * s, 0.22f * s}, kFootSlices,
              kFootSlices / 2, Bone::FootLeft, 0.05f, 0.2f);
    if (m_look.cap) {
        Box(limbs, {0, 1.52f * s, 0}, {0.28f * s, 0.1f * s, 0.28f * s}, Bone::Body, 0.87f);
        Box(limbs, {0, 1.44f * s, 0.12f * s}, {0.34f * s, 0.025f * s, 0.36f * s}, Bone::Body, 0.87f);
    }
    if (m_look.crest)  // three spikes on the crown, the middle one tallest
        for (int k = -1; k <= 1; ++k)
            Box(limbs, {0.12f * s * static_cast<float>(k), (1.52f + (k == 0 ? 0.1f : 0.04f)) * s, -0.04f * s},
                {0.05f * s, (k == 0 ? 0.16f : 0.1f) * s, 0.05f * s}, Bone::Body, 0.87f);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = 0.18f * s * side;
        const float y = 1.12f * s;
        Eye(eyes, {x, y, FrontZ(x, y) + 0.02f * s}, 0.1f * s);
    }
    Mouth(mouth, {0, 0.78f * s, FrontZ(0, 0.78f * s) + 0.02f * s}, 0.34f * s, 0.17f * s);
    const bool eyesPlaced = m_look.eyesAtFaceBlock;
    if (eyesPlaced && m_look.mouthTriangle < CreatureRig::kFaceBlockTriangle + CreatureRig::kEyeTriangles)
        return {};
    Ellipsoid(body, Scaled(kBodyCentre, s), Scaled(kBodyRadii, s), kBodySlices, kBodySlices / 2, Bone::Body, 0.3f,
              0.72f);

    Group free = limbs;
    Append(free, body);
    if (!eyesPlaced)
        Append(free, eyes);
    C3dFile model = eyesPlaced
                        ? Assemble(free, {{eyes, CreatureRig::kFaceBlockTriangle}, {mouth, m_look.mouthTriangle}})
                        : Assemble(free, {{mouth, m_look.mouthTriangle}});
    if (model.faces.empty())
        return {};
    model.version = 4096;
    model.flags = 2;
    model.textureNames = {m_look.skin, m_look.mouths, m_look.eyes};

    for (int frame = 0; frame < std::max(frames, 2); ++frame) {
        const Pose pose = frame == 0 ? Pose{} : poseAt(frame);
        std::vector<C3dVertex> vertices;
        vertices.reserve(m_rest.size());
        for (size_t i = 0; i < m_rest.size(); ++i) {
            const Vec v = Posed(i, pose);
            vertices.push_back({v.x, v.y, v.z});
        }
        model.frames.push_back(std::move(vertices));
    }
    return model;
}

}  // namespace

std::optional<CreatureLook> CreatureRig::LookNamed(std::string_view name)
{
    CreatureLook look;
    look.eyes = "WumpetEyes.png";
    if (name == "general") {
        look = {"GeneralSkin.png", "GeneralMouths.png", look.eyes, 1922, false, true, 1.0f};
    } else if (name == "lackey") {
        // The game never rewrites the Lackey's mouth: it comes first.
        look = {"LackeySkin.png", "LackeyMouths.png", look.eyes, 0, false, false, 1.3f};
    } else if (name == "yaaman") {
        look = {"YaamanSkin.png", "YaamanMouths.png", look.eyes, 1196, false, false, 1.0f};
    } else if (name == "green") {
        look = {"GreenSkin.png", "GreenMouths.png", look.eyes, 1242, true, false, 0.9f};
    } else if (name == "hero") {
        look = {"HeroSkin.png", "HeroMouths.png", look.eyes, 1628, true, false, 1.0f, true};
    } else {
        return std::nullopt;
    }
    return look;
}

std::optional<CreatureMotion> CreatureRig::MotionNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, CreatureMotion> kNames[] = {
        {"still", CreatureMotion::Still},         {"wave", CreatureMotion::Wave},
        {"walk", CreatureMotion::Walk},           {"sleep", CreatureMotion::Sleep},
        {"wakeup", CreatureMotion::WakeUp},       {"runonspot", CreatureMotion::RunOnSpot},
        {"jumpingjacks", CreatureMotion::JumpingJacks}, {"breathe", CreatureMotion::Breathe},
        {"breatheblink", CreatureMotion::BreatheBlink},
    };
    for (const auto& [text, motion] : kNames)
        if (text == name)
            return motion;
    return std::nullopt;
}

C3dFile CreatureRig::Model(const CreatureLook& look, CreatureMotion motion, int frames)
{
    const float s = look.size;
    return Builder(look).Build([motion, s](int frame) { return PoseAt(motion, frame, s); }, frames);
}

C3dFile CreatureRig::Model(const CreatureLook& look, const CreaturePoseAt& poseAt, int frames)
{
    return Builder(look).Build(poseAt, frames);
}

C3dFile CreatureRig::Glasses(const std::string& texture, float size, int frames)
{
    C3dFile model;
    model.version = 4096;
    model.flags = 2;
    model.textureNames = {texture};
    model.layers.resize(1);
    std::vector<C3dVertex> rest;
    const auto quad = [&](float x0, float y0, float x1, float y1, float z) {
        const uint16_t first = static_cast<uint16_t>(rest.size());
        rest.insert(rest.end(), {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
        model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        model.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
        C3dFaceTexture face;
        face.texture = 0;
        face.uv = {0, 0, 1, 0, 1, 1};
        model.layers[0].push_back(face);
        face.uv = {0, 0, 1, 1, 0, 1};
        model.layers[0].push_back(face);
    };
    // Two square rims and the bridge between them, a little in front of the eyes.
    const float s = size, y = 1.12f * s, r = 0.14f * s, w = 0.025f * s, z = 0.5f * s;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = 0.18f * s * side;
        quad(x - r, y + r - w, x + r, y + r, z);
        quad(x - r, y - r, x + r, y - r + w, z);
        quad(x - r, y - r, x - r + w, y + r, z);
        quad(x + r - w, y - r, x + r, y + r, z);
    }
    quad(-0.18f * s + r, y - w / 2, 0.18f * s - r, y + w / 2, z);
    for (int frame = 0; frame < std::max(frames, 2); ++frame)
        model.frames.push_back(rest);
    return model;
}

void CreatureRig::Stride(CreaturePose& pose, float phase, float amplitude, float lift, float reach, float swing)
{
    StrideOf(pose, phase, amplitude, lift, reach, swing);
}

std::optional<C3dFile> CreatureRig::Named(std::string_view file)
{
    namespace C = CreatureContent;
    struct Row {
        const C::Model& model;
        std::string_view look;
        CreatureMotion motion;
    };
    static constexpr Row kRows[] = {
        {C::kGeneralWave, "general", CreatureMotion::Wave},
        {C::kLackeyWave, "lackey", CreatureMotion::Wave},
        {C::kYaamanWave, "yaaman", CreatureMotion::Wave},
        {C::kHeroWave, "hero", CreatureMotion::Wave},
        {C::kGreenWalk, "green", CreatureMotion::Walk},
        {C::kGreenWave, "green", CreatureMotion::Wave},
        {C::kGreenSleep, "green", CreatureMotion::Sleep},
        {C::kGreenWakeUp, "green", CreatureMotion::WakeUp},
        {C::kGreenRunOnSpot, "green", CreatureMotion::RunOnSpot},
        {C::kGreenJumpingJacks, "green", CreatureMotion::JumpingJacks},
        {C::kGreenBreathe, "green", CreatureMotion::Breathe},
        {C::kGreenBreatheBlink, "green", CreatureMotion::BreatheBlink},
    };
    if (file == C::kYaamanGlasses.file)
        return Glasses("YaamanGlasses.png", 1.0f, C::kYaamanGlasses.frames);
    for (const Row& row : kRows)
        if (file == row.model.file)
            return Model(*LookNamed(row.look), row.motion, row.model.frames);
    return std::nullopt;
}
