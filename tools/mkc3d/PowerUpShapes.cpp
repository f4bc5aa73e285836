/*
 * Builds the power-up cores and their casing, each centred on the origin so that they fit inside
 * one another. The casing's bars leave 0.56 clear from the centre, and the cores' farthest corners
 * stay within that.
 */
#include "tools/mkc3d/PowerUpShapes.h"

#include <cmath>
#include <numbers>

#include "tools/mkc3d/DeviceMesh.h"

namespace PowerUpShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

C3dFile HealthCore()
{
    DeviceMesh m;
    m.Box({-0.45f, -0.14f, -0.14f}, {0.45f, 0.14f, 0.14f}, Red);
    m.Box({-0.14f, -0.45f, -0.14f}, {0.14f, 0.45f, 0.14f}, Red);
    return Static(m);
}

C3dFile PointsCore()
{
    DeviceMesh m;
    m.Spike({0.0f, 0.0f, 0.0f}, 0.35f, 0.45f, White);
    // The negative height points this half downwards from the shared base.
    m.Spike({0.0f, 0.0f, 0.0f}, 0.35f, -0.45f, White);
    return Static(m);
}

C3dFile TimeMinutes()
{
    DeviceMesh m;
    m.Box({-0.38f, -0.38f, -0.04f}, {0.38f, 0.38f, 0.04f}, White);
    for (int hour = 0; hour < 12; ++hour) {
        const float a = static_cast<float>(hour) * std::numbers::pi_v<float> / 6.0f;
        // Sine gives x and cosine y, so hour 0 is at the top and hour 3 at x = 0.3.
        const float x = 0.3f * std::sin(a), y = 0.3f * std::cos(a);
        m.Box({x - 0.03f, y - 0.03f, 0.04f}, {x + 0.03f, y + 0.03f, 0.07f}, Iron);
    }
    return Static(m);
}

C3dFile TimeHand()
{
    DeviceMesh m;
    // Starts at z = 0.07, where the hour marks end, so it can turn over them.
    m.Box({-0.035f, -0.04f, 0.07f}, {0.035f, 0.32f, 0.1f}, Iron);
    return Static(m);
}

C3dFile Casing()
{
    DeviceMesh m;
    constexpr float h = 0.6f, t = 0.04f;
    for (float a : {-h, h})
        for (float b : {-h, h}) {
            // Each pair of signs gives one edge along each axis: 4 pairs times 3 make the 12.
            m.Box({-h, a - t, b - t}, {h, a + t, b + t}, Brass);
            m.Box({a - t, -h, b - t}, {a + t, h, b + t}, Brass);
            m.Box({a - t, b - t, -h}, {a + t, b + t, h}, Brass);
        }
    return Static(m);
}

}  // namespace PowerUpShapes
