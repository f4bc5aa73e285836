#include "tools/mkc3d/BombShapes.h"

#include "Base/Content/DeviceContent.h"

#include <cmath>
#include <numbers>

#include "tools/mkc3d/DeviceMesh.h"

namespace BombShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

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

}  // namespace BombShapes
