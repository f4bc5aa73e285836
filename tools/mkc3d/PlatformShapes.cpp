/*
 * Builds the platforms and the teleporter's pad from discs and boxes. Each function fills its own
 * DeviceMesh and returns it through Static. Parts are stacked downwards from the walkable top at y
 * = 0, so a changed height has to be carried into the part that meets it.
 */
#include "tools/mkc3d/PlatformShapes.h"

#include <cmath>
#include <numbers>

#include "tools/mkc3d/DeviceMesh.h"

namespace PlatformShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

C3dFile PlatformRound()
{
    DeviceMesh m;
    m.Disc(1.25f, -0.45f, -0.05f, 12, Stone);
    // Brass ends at y = 0, 0.05 above the stone and 0.05 wider.
    m.Disc(1.3f, -0.1f, 0.0f, 12, Brass);
    m.Disc(0.6f, -0.9f, -0.45f, 8, Wood);
    return Static(m);
}

C3dFile PlatformSquare()
{
    DeviceMesh m;
    m.Box({-1.25f, -0.15f, -1.25f}, {1.25f, 0.0f, 1.25f}, Wood);
    m.Box({-1.3f, -0.4f, -1.3f}, {1.3f, -0.15f, 1.3f}, Iron);
    m.Box({-0.5f, -0.9f, -0.5f}, {0.5f, -0.4f, 0.5f}, Stone);
    return Static(m);
}

C3dFile PlatformRectangle()
{
    DeviceMesh m;
    constexpr int kPlanks = 6;
    for (int i = 0; i < kPlanks; ++i) {
        const float x0 = -2.5f + 5.0f * static_cast<float>(i) / kPlanks;
        // Planks repeat every 0.833 and stop 0.05 short of the next: the first runs from -2.5 to
        // about -1.717, the second starts at -1.667.
        const float x1 = -2.5f + 5.0f * static_cast<float>(i + 1) / kPlanks - 0.05f;
        m.Box({x0, -0.2f, -1.25f}, {x1, 0.0f, 1.25f}, i % 2 == 0 ? Wood : Brass);
    }
    for (float z : {-1.0f, 1.0f})
        m.Box({-2.5f, -0.45f, z - 0.15f}, {2.5f, -0.2f, z + 0.15f}, Iron);
    return Static(m);
}

C3dFile PlatformFan()
{
    DeviceMesh m;
    m.Disc(1.5f, -1.2f, -0.9f, 12, Stone);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        const float x = 1.15f * std::cos(a), z = 1.15f * std::sin(a);
        // The posts are set round a circle but not turned to follow it.
        m.Box({x - 0.2f, -0.9f, z - 0.2f}, {x + 0.2f, 0.0f, z + 0.2f}, Iron);
    }
    // The hub's top at -0.5 stays just under the blades' plane at -0.47.
    m.Disc(0.15f, -0.9f, -0.5f, 6, Brass);
    return Static(m);
}

C3dFile TeleporterPad()
{
    DeviceMesh m;
    m.Box({-3.75f, -0.4f, -2.0f}, {3.75f, 0.0f, 2.0f}, Stone);
    m.Box({-2.0f, 0.0f, -0.3f}, {2.0f, 0.06f, 0.3f}, Brass);
    for (float x : {-2.2f, 2.2f})
        m.Box({x - 0.15f, 0.0f, -0.15f}, {x + 0.15f, 4.5f, 0.15f}, Iron);
    // The beam's ends are flush with the posts' outer faces, 2.2 + 0.15 = 2.35.
    m.Box({-2.35f, 4.5f, -0.2f}, {2.35f, 4.7f, 0.2f}, Red);
    return Static(m);
}

}  // namespace PlatformShapes
