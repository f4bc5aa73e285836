// The cinematic camera file: the bytes read as a camera file from memory, which is taken
// whole or refused whole with a reason, and by a cinematic camera from a loose file as
// the level loader has it read, which must agree; then every sequence the camera can
// start played to its end with a skip pressed half-way, and every shot's points placed.
#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/objects/scripting/CameraFile.h"
#include "Glowmarsh/objects/scripting/CineCamera.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"

namespace {

constexpr size_t kMostSequences = 8;
constexpr int kMostFrames = 240;

// Both object passes of a frame 50 ms after the last.
void Frame(CineCamera& camera, FakeServices& fake)
{
    fake.TickFrame(50);
    for (int pass = 0; pass < 2; ++pass) {
        camera.Update(fake.Services());
        camera.Render(fake.Services(), FakeServices::UnusedFrustum());
    }
    fake.input.SetKeyState(InputDevice::kActionJump, 0);
}

void PlayEverySequence(CineCamera& camera, FakeServices& fake)
{
    const size_t sequences = std::min(camera.File().Sequences().size(), kMostSequences);
    for (size_t s = 0; s < sequences; ++s) {
        if (!camera.StartSequence(static_cast<int32_t>(s)))
            continue;
        for (int frame = 0; frame < kMostFrames && camera.PlayStateNow() != CineCamera::kIdle; ++frame) {
            if (frame == kMostFrames / 2)
                fake.input.SetKeyState(InputDevice::kActionJump, 1);
            Frame(camera, fake);
        }
        RequireFuzz("camera", camera.PlayStateNow() == CineCamera::kIdle, "a skipped sequence did not end");
    }
}

}  // namespace

void FuzzCameraFile(std::span<const uint8_t> bytes)
{
    CameraFile file;
    std::string why;
    const bool taken = file.Parse(bytes, why);
    RequireFuzz("camera", taken || (file.IsEmpty() && !why.empty()), "a refused file kept something or gave no reason");
    for (const CameraPath& path : file.Paths())
        for (float t : {-1.0f, 0.0f, 0.5f * path.totalMs, path.totalMs, 1e9f})
            path.PointAt(t);

    FuzzFolder::Put("Data/Levels/Fuzz.cam", bytes);
    FakeServices fake;
    ScopedTimerClock timer(fake.clock);
    fake.cameras.SelectActive(fake.cameras.AddCamera(std::make_unique<Camera>()));
    CineCamera camera;
    camera.SetName("Cam");
    RequireFuzz("camera", camera.ReadCameraFile("Data\\Levels\\Fuzz.cam") == (taken && !bytes.empty()),
                "the camera and the file disagree on the bytes");
    RequireFuzz("camera", camera.File().Sequences().size() == file.Sequences().size(),
                "the camera read other sequences");
    PlayEverySequence(camera, fake);
    for (const CameraShot& shot : camera.File().Shots()) {
        camera.PointOf(shot.eye, shot.clockMs);
        camera.PointOf(shot.target, shot.clockMs);
    }
}
