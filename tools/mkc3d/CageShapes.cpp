/*
 * Builds the cages and their moving parts out of boxes, bars and spikes. The parts that take a
 * Cage derive their sizes from its half width and height, so they fit the CageBase made from the
 * same values. Moving parts are rebuilt for each key frame with the same pieces in the same order,
 * and only the pose depends on the frame. The spinner and the main gate's leaf are single still
 * meshes.
 */
#include "tools/mkc3d/CageShapes.h"

#include <cmath>

#include "tools/mkc3d/DeviceMesh.h"

namespace CageShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

// Returns the mesh rather than a finished file, so a caller can still add to it. The front, at z =
// +half, stays open unless frontDoor is set.
DeviceMesh CageBase(const Cage& c, bool frontDoor)
{
    DeviceMesh m;
    const float h = c.half;
    m.Box({-h - 0.4f, -0.3f, -h - 0.4f}, {h + 0.4f, 0.02f, h + c.porch * 0.5f}, Stone);
    // The number of bars grows with the width: a half of 2 gives 5 + 2 = 7.
    const int bars = static_cast<int>(h * 2.5f) + 2;
    m.Bars({-h, 0, -h}, {h, 0, -h}, 0.0f, c.height, bars, 0.06f, Iron);
    m.Bars({-h, 0, -h}, {-h, 0, h}, 0.0f, c.height, bars, 0.06f, Iron);
    m.Bars({h, 0, -h}, {h, 0, h}, 0.0f, c.height, bars, 0.06f, Iron);
    // The roof: a frame of beams and a grid across.
    for (float s : {-h, h}) {
        m.Box({-h - 0.12f, c.height, s - 0.12f}, {h + 0.12f, c.height + 0.2f, s + 0.12f}, Iron);
        m.Box({s - 0.12f, c.height, -h - 0.12f}, {s + 0.12f, c.height + 0.2f, h + 0.12f}, Iron);
    }
    // Leaves out the first and last positions, where the edge beams already run. With half 2 and 7
    // bars, x goes from -1.33 to 1.33 in steps of 0.67.
    for (int i = 1; i < bars - 1; ++i) {
        const float x = -h + 2.0f * h * static_cast<float>(i) / static_cast<float>(bars - 1);
        m.Box({x - 0.04f, c.height + 0.05f, -h}, {x + 0.04f, c.height + 0.15f, h}, Iron);
    }
    // Corner posts, heavier than the bars.
    for (float x : {-h, h})
        for (float z : {-h, h})
            m.Box({x - 0.14f, 0.0f, z - 0.14f}, {x + 0.14f, c.height + 0.2f, z + 0.14f}, Iron);
    // The doorway is 2.5 wide, so this needs a half above 1.25; the beam runs over the doorway
    // too.
    if (frontDoor) {
        // The main cage's front wall beside its doorway.
        m.Bars({-h, 0, h}, {-1.25f, 0, h}, 0.0f, c.height, 5, 0.06f, Iron);
        m.Bars({1.25f, 0, h}, {h, 0, h}, 0.0f, c.height, 5, 0.06f, Iron);
        m.Box({-h, c.height - 0.3f, h - 0.1f}, {h, c.height, h + 0.1f}, Iron);
    }
    return m;
}

C3dFile Gate(const Cage& c, int frames, int open)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        // The lift is a little more than the cage's height, so the bottom rail ends at height +
        // 0.15, clear of the opening. All the gate's pieces share this pose and must, or they
        // would part as it rises.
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

C3dFile FallingSpikes(const Cage& c, int frames, int kill)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        // The height cancels out at the end of the fall: the plate's underside goes from height -
        // 0.2 to 0.8 in any cage, and the tips, 0.9 lower, end at -0.1, just through the floor.
        const Pose pose{0.0f, {0.0f, -(c.height - 1.0f) * Progress(frame, kill), 0.0f}};
        const float h = c.half - 0.4f;
        m.Box({-h, c.height - 0.2f, -h}, {h, c.height - 0.05f, h}, Rust, pose);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // Puts each spike in the middle of its cell. With a cage half of 2, h is 1.6 and x
                // is -1.2, -0.4, 0.4 and 1.2.
                const float x = -h + (2.0f * h) * (static_cast<float>(i) + 0.5f) / 4.0f;
                const float z = -h + (2.0f * h) * (static_cast<float>(j) + 0.5f) / 4.0f;
                m.Spike({x, c.height - 0.2f, z}, 0.16f, -0.9f, Steel, pose);
            }
        return m;
    });
}

C3dFile Crusher(const Cage& c, int frames, int kill)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        // The same drop as the spikes', but the block's underside starts at height - 0.9 and so
        // stops at 0.1, just above the floor slab's top at 0.02.
        const Pose pose{0.0f, {0.0f, -(c.height - 1.0f) * Progress(frame, kill), 0.0f}};
        // The inset keeps the block clear of the corner posts, which reach 0.14 inwards.
        const float h = c.half - 0.25f;
        m.Box({-h, c.height - 0.9f, -h}, {h, c.height - 0.05f, h}, Rust, pose);
        for (float x : {-h * 0.6f, 0.0f, h * 0.6f})
            m.Box({x - 0.1f, c.height - 0.05f, -h}, {x + 0.1f, c.height + 0.15f, h}, Iron, pose);
        return m;
    });
}

C3dFile Blade(int frames)
{
    return KeyFramed(frames, [&](int frame) {
        DeviceMesh m;
        // Reaches its full 12 degrees only at the last frame, frames - 1. The blade starts at x =
        // 0, so it swings about its inner end.
        const Pose pose{12.0f * Progress(frame, frames - 1), {}};
        m.Box({0.0f, -0.04f, -0.3f}, {2.3f, 0.04f, 0.3f}, Steel, pose);
        m.Spike({2.3f, 0.0f, 0.0f}, 0.3f, 0.01f, Steel, pose);
        return m;
    });
}

// Heights are fixed here and do not follow a Cage.
C3dFile Spinner()
{
    DeviceMesh m;
    // The hub on its shaft, hanging from the roof (the game lowers it).
    m.Box({-0.5f, 5.9f, -0.5f}, {0.5f, 6.3f, 0.5f}, Rust);
    m.Box({-0.1f, 6.3f, -0.1f}, {0.1f, 9.0f, 0.1f}, Iron);
    return Static(m);
}

C3dFile MainGateLeaf()
{
    DeviceMesh m;
    m.Bars({0.1f, 0, 0}, {1.1f, 0, 0}, 0.05f, kMain.height - 0.4f, 4, 0.06f, Iron);
    m.Box({0.0f, 0.05f, -0.07f}, {1.175f, 0.25f, 0.07f}, Rust);
    m.Box({0.0f, kMain.height - 0.6f, -0.07f}, {1.175f, kMain.height - 0.4f, 0.07f}, Rust);
    // The upright at the leaf's x = 0 end. Its top, at height - 0.3, meets the underside of the
    // beam CageBase puts over the doorway; a taller one would run into it.
    m.Box({0.0f, 0.0f, -0.1f}, {0.12f, kMain.height - 0.3f, 0.1f}, Iron);
    return Static(m);
}

}  // namespace CageShapes
