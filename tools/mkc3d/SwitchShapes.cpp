/*
 * Makes the button and lever models out of boxes: the post and the lever base as static meshes,
 * the cap and the arm as meshes rebuilt for each frame. The parts share one set of coordinates, so
 * heights in one function must agree with those in its partner.
 */
#include "tools/mkc3d/SwitchShapes.h"

#include "Base/Content/DeviceContent.h"

#include <cmath>

#include "tools/mkc3d/DeviceMesh.h"

namespace SwitchShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

C3dFile ButtonPost()
{
    DeviceMesh m;
    m.Box({-0.45f, 0.0f, -0.45f}, {0.45f, 0.15f, 0.45f}, Stone);
    m.Box({-0.18f, 0.15f, -0.18f}, {0.18f, 1.05f, 0.18f}, Brass);
    m.Box({-0.32f, 1.05f, -0.32f}, {0.32f, 1.15f, 0.32f}, Iron);
    return Static(m);
}

C3dFile ButtonCap()
{
    constexpr int kFrames = DeviceContent::kButtonCapFrames;
    return KeyFramed(kFrames, [](int frame) {
        const float t = Progress(frame, kFrames - 1);
        // A triangle wave: t of 0, 0.5 and 1 gives 0, 0.1 and 0. At its lowest the cap spans 1.05
        // to 1.22, still 0.07 above the post's top at 1.15.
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

C3dFile LeverArm(bool yellowKnob)
{
    return KeyFramed(DeviceContent::kLeverArmFrames, [yellowKnob](int frame) {
        const Pose pose{-45.0f + 90.0f * Progress(frame, 12), {0.0f, 0.5f, 0.0f}};
        DeviceMesh m;
        m.Box({-0.06f, 0.0f, -0.06f}, {0.06f, 1.3f, 0.06f}, Wood, pose);
        // The knob starts at 1.3, where the arm ends, and takes the same pose, so the two stay
        // joined as they swing.
        m.Box({-0.14f, 1.3f, -0.14f}, {0.14f, 1.56f, 0.14f}, yellowKnob ? Brass : Red, pose);
        return m;
    });
}

}  // namespace SwitchShapes
