#include "tools/mkc3d/BoomGateShapes.h"

#include "Base/Content/DeviceContent.h"

#include "tools/mkc3d/DeviceMesh.h"

namespace BoomGateShapes {

// Within this namespace only: a directive at file scope would reach the next files of a
// unity batch, where other shape families name their materials alike.
using namespace DeviceShapes;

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

}  // namespace BoomGateShapes
