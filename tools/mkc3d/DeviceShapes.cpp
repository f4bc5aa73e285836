#include "tools/mkc3d/DeviceShapes.h"

#include "Base/Content/DeviceContent.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/mkc3d/DeviceMesh.h"

using namespace DeviceShapes;

namespace {

// The cages: a stone plinth with a porch in front, iron bars on the back and sides
// and a roof frame. `half` is the cage's half-width, `height` its bars' height; the
// front (gate) side stands at z = half and is left open for the gate model.
struct Cage {
    float half;
    float height;
    float porch;  // how far the plinth reaches out in front
};

constexpr Cage kSmall{1.9f, 2.7f, 3.0f};
constexpr Cage kLarge{3.4f, 3.3f, 6.0f};
constexpr Cage kMain{4.55f, 3.6f, 9.0f};

DeviceMesh CageBase(const Cage& c, bool frontDoor)
{
    DeviceMesh m;
    const float h = c.half;
    m.Box({-h - 0.4f, -0.3f, -h - 0.4f}, {h + 0.4f, 0.02f, h + c.porch * 0.5f}, Stone);
    const int bars = static_cast<int>(h * 2.5f) + 2;
    m.Bars({-h, 0, -h}, {h, 0, -h}, 0.0f, c.height, bars, 0.06f, Iron);
    m.Bars({-h, 0, -h}, {-h, 0, h}, 0.0f, c.height, bars, 0.06f, Iron);
    m.Bars({h, 0, -h}, {h, 0, h}, 0.0f, c.height, bars, 0.06f, Iron);
    // The roof: a frame of beams and a grid across.
    for (float s : {-h, h}) {
        m.Box({-h - 0.12f, c.height, s - 0.12f}, {h + 0.12f, c.height + 0.2f, s + 0.12f}, Iron);
        m.Box({s - 0.12f, c.height, -h - 0.12f}, {s + 0.12f, c.height + 0.2f, h + 0.12f}, Iron);
    }
    for (int i = 1; i < bars - 1; ++i) {
        const float x = -h + 2.0f * h * static_cast<float>(i) / static_cast<float>(bars - 1);
        m.Box({x - 0.04f, c.height + 0.05f, -h}, {x + 0.04f, c.height + 0.15f, h}, Iron);
    }
    // Corner posts, heavier than the bars.
    for (float x : {-h, h})
        for (float z : {-h, h})
            m.Box({x - 0.14f, 0.0f, z - 0.14f}, {x + 0.14f, c.height + 0.2f, z + 0.14f}, Iron);
    if (frontDoor) {
        // The main cage's front wall beside its doorway.
        m.Bars({-h, 0, h}, {-1.25f, 0, h}, 0.0f, c.height, 5, 0.06f, Iron);
        m.Bars({1.25f, 0, h}, {h, 0, h}, 0.0f, c.height, 5, 0.06f, Iron);
        m.Box({-h, c.height - 0.3f, h - 0.1f}, {h, c.height, h + 0.1f}, Iron);
    }
    return m;
}

// The front gate: bars in a frame that rise out of the way over `open` frames.
C3dFile Gate(const Cage& c, int frames, int open)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        const Pose pose{0.0f, {0.0f, (c.height + 0.1f) * Progress(frame, open), 0.0f}};
        const float h = c.half;
        m.Bars({-h + 0.25f, 0, h}, {h - 0.25f, 0, h}, 0.05f, c.height - 0.05f, static_cast<int>(h * 2.5f), 0.06f,
               Iron, pose);
        m.Box({-h, c.height - 0.25f, h - 0.08f}, {h, c.height - 0.05f, h + 0.08f}, Rust, pose);
        m.Box({-h, 0.05f, h - 0.08f}, {h, 0.25f, h + 0.08f}, Rust, pose);
        // A padlock in the middle of the gate.
        m.Box({-0.18f, 1.0f, h + 0.06f}, {0.18f, 1.4f, h + 0.2f}, Brass, pose);
        return m;
    });
}

// Spikes hanging under the roof that drop onto the floor by the kill frame.
C3dFile FallingSpikes(const Cage& c, int frames, int kill)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        const Pose pose{0.0f, {0.0f, -(c.height - 1.0f) * Progress(frame, kill), 0.0f}};
        const float h = c.half - 0.4f;
        m.Box({-h, c.height - 0.2f, -h}, {h, c.height - 0.05f, h}, Rust, pose);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const float x = -h + (2.0f * h) * (static_cast<float>(i) + 0.5f) / 4.0f;
                const float z = -h + (2.0f * h) * (static_cast<float>(j) + 0.5f) / 4.0f;
                m.Spike({x, c.height - 0.2f, z}, 0.16f, -0.9f, Steel, pose);
            }
        return m;
    });
}

// A heavy block that comes down by the kill frame.
C3dFile Crusher(const Cage& c, int frames, int kill)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        const Pose pose{0.0f, {0.0f, -(c.height - 1.0f) * Progress(frame, kill), 0.0f}};
        const float h = c.half - 0.25f;
        m.Box({-h, c.height - 0.9f, -h}, {h, c.height - 0.05f, h}, Rust, pose);
        for (float x : {-h * 0.6f, 0.0f, h * 0.6f})
            m.Box({x - 0.1f, c.height - 0.05f, -h}, {x + 0.1f, c.height + 0.15f, h}, Iron, pose);
        return m;
    });
}

// One blade of the spinner, reaching out along +x, its edge twisting a little.
C3dFile Blade(int frames)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        const Pose pose{12.0f * Progress(frame, frames - 1), {}};
        m.Box({0.0f, -0.04f, -0.3f}, {2.3f, 0.04f, 0.3f}, Steel, pose);
        m.Spike({2.3f, 0.0f, 0.0f}, 0.3f, 0.01f, Steel, pose);
        return m;
    });
}

C3dFile Spinner()
{
    DeviceMesh m;
    // The hub on its shaft, hanging from the roof (the game lowers it).
    m.Box({-0.5f, 5.9f, -0.5f}, {0.5f, 6.3f, 0.5f}, Rust);
    m.Box({-0.1f, 6.3f, -0.1f}, {0.1f, 9.0f, 0.1f}, Iron);
    return Static(m);
}

// One leaf of the main cage's gate, from its hinge along +x.
C3dFile MainGateLeaf()
{
    DeviceMesh m;
    m.Bars({0.1f, 0, 0}, {1.1f, 0, 0}, 0.05f, kMain.height - 0.4f, 4, 0.06f, Iron);
    m.Box({0.0f, 0.05f, -0.07f}, {1.175f, 0.25f, 0.07f}, Rust);
    m.Box({0.0f, kMain.height - 0.6f, -0.07f}, {1.175f, kMain.height - 0.4f, 0.07f}, Rust);
    m.Box({0.0f, 0.0f, -0.1f}, {0.12f, kMain.height - 0.3f, 0.1f}, Iron);
    return Static(m);
}

C3dFile ButtonPost()
{
    DeviceMesh m;
    m.Box({-0.45f, 0.0f, -0.45f}, {0.45f, 0.15f, 0.45f}, Stone);
    m.Box({-0.18f, 0.15f, -0.18f}, {0.18f, 1.05f, 0.18f}, Brass);
    m.Box({-0.32f, 1.05f, -0.32f}, {0.32f, 1.15f, 0.32f}, Iron);
    return Static(m);
}

// The button's cap: pressed down over the first half of its frames and back up.
C3dFile ButtonCap()
{
    constexpr int kFrames = DeviceContent::kButtonCapFrames;
    return KeyFramed(kFrames, [](int frame) {
        const float t = Progress(frame, kFrames - 1);
        const float down = 0.1f * (1.0f - std::fabs(2.0f * t - 1.0f));
        DeviceMesh m;
        m.Box({-0.22f, 1.15f - down, -0.22f}, {0.22f, 1.32f - down, 0.22f}, White);
        return m;
    });
}

C3dFile LeverBase(bool iron)
{
    DeviceMesh m;
    const int material = iron ? Iron : Stone;
    m.Box({-0.6f, 0.0f, -0.45f}, {0.6f, 0.45f, 0.45f}, material);
    m.Box({-0.1f, 0.45f, -0.35f}, {0.1f, 0.55f, 0.35f}, Rust);
    return Static(m);
}

// The arm swings about the x axis from -45 degrees (frame 1) to +45 (frame 12) and
// holds there up to its last frame.
C3dFile LeverArm(bool yellowKnob)
{
    return KeyFramed(DeviceContent::kLeverArmFrames, [yellowKnob](int frame) {
        const Pose pose{-45.0f + 90.0f * Progress(frame, 12), {0.0f, 0.5f, 0.0f}};
        DeviceMesh m;
        m.Box({-0.06f, 0.0f, -0.06f}, {0.06f, 1.3f, 0.06f}, Wood, pose);
        m.Box({-0.14f, 1.3f, -0.14f}, {0.14f, 1.56f, 0.14f}, yellowKnob ? Brass : Red, pose);
        return m;
    });
}


// ---------------------------------------------------------------- pickups, gate, bomb

// The health core: a red cross, thick enough to read from any side as it spins.
C3dFile HealthCore()
{
    DeviceMesh m;
    m.Box({-0.45f, -0.14f, -0.14f}, {0.45f, 0.14f, 0.14f}, Red);
    m.Box({-0.14f, -0.45f, -0.14f}, {0.14f, 0.45f, 0.14f}, Red);
    return Static(m);
}

// The points core: a white gem (the game tints it by the points it is worth).
C3dFile PointsCore()
{
    DeviceMesh m;
    m.Spike({0.0f, 0.0f, 0.0f}, 0.35f, 0.45f, White);
    m.Spike({0.0f, 0.0f, 0.0f}, 0.35f, -0.45f, White);
    return Static(m);
}

// The time core's face: a white disc of boxes with twelve hour marks in iron.
C3dFile TimeMinutes()
{
    DeviceMesh m;
    m.Box({-0.38f, -0.38f, -0.04f}, {0.38f, 0.38f, 0.04f}, White);
    for (int hour = 0; hour < 12; ++hour) {
        const float a = static_cast<float>(hour) * std::numbers::pi_v<float> / 6.0f;
        const float x = 0.3f * std::sin(a), y = 0.3f * std::cos(a);
        m.Box({x - 0.03f, y - 0.03f, 0.04f}, {x + 0.03f, y + 0.03f, 0.07f}, Iron);
    }
    return Static(m);
}

// The time core's hand, from the face's centre up to its rim.
C3dFile TimeHand()
{
    DeviceMesh m;
    m.Box({-0.035f, -0.04f, 0.07f}, {0.035f, 0.32f, 0.1f}, Iron);
    return Static(m);
}

// The casing the cores spin in: the twelve edges of a cube in brass.
C3dFile Casing()
{
    DeviceMesh m;
    constexpr float h = 0.6f, t = 0.04f;
    for (float a : {-h, h})
        for (float b : {-h, h}) {
            m.Box({-h, a - t, b - t}, {h, a + t, b + t}, Brass);
            m.Box({a - t, -h, b - t}, {a + t, h, b + t}, Brass);
            m.Box({a - t, b - t, -h}, {a + t, b + t, h}, Brass);
        }
    return Static(m);
}

// The gate's posts, standing on the model's z axis (the game turns it upright): a
// stone foot plate across the road's edges and an iron post at each end of the arm,
// the left one holding the pivot.
C3dFile GatePosts()
{
    DeviceMesh m;
    for (float x : {-6.6f, 6.6f}) {
        m.Box({x - 0.6f, -0.6f, 0.0f}, {x + 0.6f, 0.6f, 0.25f}, Stone);
        m.Box({x - 0.25f, -0.25f, 0.25f}, {x + 0.25f, 0.25f, 1.5f}, Iron);
    }
    m.Box({-6.7f, -0.35f, 1.5f}, {-6.5f, 0.35f, 1.7f}, Rust);
    return Static(m);
}

// The arm: red and white boards along x from the pivot, down at frame 1 and up (85
// degrees) from frame 15 on.
C3dFile GateArm()
{
    return KeyFramed(DeviceContent::kGateArmFrames, [](int frame) {
        DeviceMesh m;
        const Pose pose{0.0f, {-6.25f, 1.25f, 0.0f}, 85.0f * Progress(frame, 15)};
        constexpr int kBoards = 8;
        for (int i = 0; i < kBoards; ++i) {
            const float x0 = 12.7f * static_cast<float>(i) / kBoards, x1 = 12.7f * static_cast<float>(i + 1) / kBoards;
            m.Box({x0, -0.12f, -0.1f}, {x1, 0.12f, 0.1f}, i % 2 == 0 ? Red : White, pose);
        }
        return m;
    });
}

// The keg: wooden staves with iron hoops, the fuse standing up from its lid.
C3dFile BombKeg()
{
    DeviceMesh m;
    m.Box({-0.55f, 0.0f, -0.55f}, {0.55f, 1.1f, 0.55f}, Wood);
    m.Box({-0.62f, 0.15f, -0.62f}, {0.62f, 0.28f, 0.62f}, Iron);
    m.Box({-0.62f, 0.82f, -0.62f}, {0.62f, 0.95f, 0.62f}, Iron);
    m.Box({-0.4f, 1.1f, -0.4f}, {0.4f, 1.16f, 0.4f}, Rust);
    m.Box({0.65f, 1.1f, 0.145f}, {0.72f, 1.25f, 0.205f}, Rust);
    return Static(m);
}

// The explosion: shards of the keg flying out and up over its frames.
C3dFile BombBlast()
{
    return KeyFramed(DeviceContent::kBombExplodeFrames, [](int frame) {
        DeviceMesh m;
        const float t = Progress(frame, DeviceContent::kBombExplodeFrames - 1);
        constexpr int kShards = 10;
        for (int i = 0; i < kShards; ++i) {
            const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kShards;
            const float reach = 4.0f * t;
            const Pose pose{360.0f * t, {reach * std::cos(a), 0.5f + 3.0f * t - 2.5f * t * t, reach * std::sin(a)}};
            m.Box({-0.2f, -0.08f, -0.1f}, {0.2f, 0.08f, 0.1f}, i % 3 == 0 ? Iron : (i % 3 == 1 ? Wood : Red), pose);
        }
        return m;
    });
}

// Each cage kind's size and trap, by its models in the content list.
enum class Trap : uint8_t { Spikes, Crusher, Blade, None };
struct CageShape {
    const DeviceContent::CageModels& models;
    const Cage& size;
    Trap trap;
};
const CageShape kCageShapes[] = {
    {DeviceContent::kSpikeCage, kSmall, Trap::Spikes},   {DeviceContent::kSpikeCage2, kSmall, Trap::Spikes},
    {DeviceContent::kCrusherCage, kLarge, Trap::Crusher}, {DeviceContent::kBladeCage, kLarge, Trap::Blade},
    {DeviceContent::kMainCage, kMain, Trap::None},
};

std::optional<C3dFile> TrapModel(const CageShape& cage)
{
    const DeviceContent::CageModels& m = cage.models;
    switch (cage.trap) {
    case Trap::Spikes: return FallingSpikes(cage.size, m.trapEndFrame + 1, m.killFrame);
    case Trap::Crusher: return Crusher(cage.size, m.trapEndFrame + 1, m.killFrame);
    case Trap::Blade: return Blade(m.trapEndFrame + 1);
    case Trap::None: break;
    }
    return std::nullopt;
}

std::optional<C3dFile> CageModel(std::string_view name)
{
    using DeviceContent::Stem;
    for (const CageShape& cage : kCageShapes) {
        const DeviceContent::CageModels& m = cage.models;
        const bool main = cage.trap == Trap::None;
        if (name == Stem(m.base.file))
            return Static(CageBase(cage.size, main));
        if (name == Stem(m.gate.file))
            return main ? MainGateLeaf() : Gate(cage.size, m.gateEndFrame + 1, m.gateEndFrame);
        if (!m.trap.file.empty() && name == Stem(m.trap.file))
            return TrapModel(cage);
        if (!m.spinner.file.empty() && name == Stem(m.spinner.file))
            return Spinner();
    }
    return std::nullopt;
}

std::optional<C3dFile> SwitchModel(std::string_view name)
{
    namespace C = DeviceContent;
    if (name == C::Stem(C::kButtonPost.file))
        return ButtonPost();
    if (name == C::Stem(C::kButtonCap.file))
        return ButtonCap();
    for (const size_t look : {0, 1}) {
        if (name == C::Stem(C::kLeverBases[look].file))
            return LeverBase(look == 1);
        if (name == C::Stem(C::kLeverArms[look].file))
            return LeverArm(look == 1);
    }
    return std::nullopt;
}

// The round platform: a stone disc with a brass rim, its top at y = 0, a wooden hub.
C3dFile PlatformRound()
{
    DeviceMesh m;
    m.Disc(1.25f, -0.45f, -0.05f, 12, Stone);
    m.Disc(1.3f, -0.1f, 0.0f, 12, Brass);
    m.Disc(0.6f, -0.9f, -0.45f, 8, Wood);
    return Static(m);
}

// The square platform: a wooden slab on an iron frame with a stone weight below.
C3dFile PlatformSquare()
{
    DeviceMesh m;
    m.Box({-1.25f, -0.15f, -1.25f}, {1.25f, 0.0f, 1.25f}, Wood);
    m.Box({-1.3f, -0.4f, -1.3f}, {1.3f, -0.15f, 1.3f}, Iron);
    m.Box({-0.5f, -0.9f, -0.5f}, {0.5f, -0.4f, 0.5f}, Stone);
    return Static(m);
}

// The rectangular platform: a raft of planks across iron beams, longest along x.
C3dFile PlatformRectangle()
{
    DeviceMesh m;
    constexpr int kPlanks = 6;
    for (int i = 0; i < kPlanks; ++i) {
        const float x0 = -2.5f + 5.0f * static_cast<float>(i) / kPlanks;
        const float x1 = -2.5f + 5.0f * static_cast<float>(i + 1) / kPlanks - 0.05f;
        m.Box({x0, -0.2f, -1.25f}, {x1, 0.0f, 1.25f}, i % 2 == 0 ? Wood : Brass);
    }
    for (float z : {-1.0f, 1.0f})
        m.Box({-2.5f, -0.45f, z - 0.15f}, {2.5f, -0.2f, z + 0.15f}, Iron);
    return Static(m);
}

// The fan's housing: an iron drum round the blades (their plane 0.47 below its top,
// drawn by the game) on a stone foot, open at the top under the shield.
C3dFile PlatformFan()
{
    DeviceMesh m;
    m.Disc(1.5f, -1.2f, -0.9f, 12, Stone);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        const float x = 1.15f * std::cos(a), z = 1.15f * std::sin(a);
        m.Box({x - 0.2f, -0.9f, z - 0.2f}, {x + 0.2f, 0.0f, z + 0.2f}, Iron);
    }
    m.Disc(0.15f, -0.9f, -0.5f, 6, Brass);
    return Static(m);
}

// The teleporter's pad: a stone base 7.5 wide with its top at y = 0, a brass ring
// where the curtain stands and two iron posts either side of it.
C3dFile TeleporterPad()
{
    DeviceMesh m;
    m.Box({-3.75f, -0.4f, -2.0f}, {3.75f, 0.0f, 2.0f}, Stone);
    m.Box({-2.0f, 0.0f, -0.3f}, {2.0f, 0.06f, 0.3f}, Brass);
    for (float x : {-2.2f, 2.2f})
        m.Box({x - 0.15f, 0.0f, -0.15f}, {x + 0.15f, 4.5f, 0.15f}, Iron);
    m.Box({-2.35f, 4.5f, -0.2f}, {2.35f, 4.7f, 0.2f}, Red);
    return Static(m);
}

}  // namespace

std::optional<C3dFile> DeviceShapes::Named(std::string_view name)
{
    if (std::optional<C3dFile> cage = CageModel(name))
        return cage;
    if (std::optional<C3dFile> device = SwitchModel(name))
        return device;
    namespace C = DeviceContent;
    if (name == C::kHealthCore.file)
        return HealthCore();
    if (name == C::kPointsCore.file)
        return PointsCore();
    if (name == C::kTimeMinutes.file)
        return TimeMinutes();
    if (name == C::kTimeHand.file)
        return TimeHand();
    if (name == C::kCasingFile)
        return Casing();
    if (name == C::kGateStatic.file)
        return GatePosts();
    if (name == C::kGateArm.file)
        return GateArm();
    if (name == C::kBombStatic.file)
        return BombKeg();
    if (name == C::kBombExplode.file)
        return BombBlast();
    if (name == C::kPlatformRound.file)
        return PlatformRound();
    if (name == C::kPlatformSquare.file)
        return PlatformSquare();
    if (name == C::kPlatformRectangle.file)
        return PlatformRectangle();
    if (name == C::kTeleporterPad.file)
        return TeleporterPad();
    if (name == C::kPlatformFan.file)
        return PlatformFan();
    return std::nullopt;
}
