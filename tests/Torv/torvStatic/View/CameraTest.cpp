/*
 * Drives the cameras frame by frame with made-up frame rates and a scripted pointer, then checks
 * where eye and target end up. The frame rate passed to an update sets how much time that update
 * covers, so each expected glide, step and decay can be worked out by hand. The fixture joins a
 * pointer script, an input device and a mouse-look camera: a test changes the pointer or key
 * states, polls where the pointer matters, updates, and reads the camera and the script back. The
 * list tests cover ids, selection, removal and which cameras an update reaches. Pitch is shared by
 * all mouse-look cameras, so the fixture sets it to zero around each test.
 */
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/MouseLookCamera.h"

#include "support/FakePointer.h"
#include "torvStatic/Input/InputDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Compares axis by axis, so a failure names the component that is off. The checks do not stop the
// test, and the tolerance applies to each axis and not to the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, FieldOfViewIgnoresNonPositiveAndCapsAt180)
{
    // The order matters, because a refused value leaves what the row before it stored: 0 and -5
    // both read back as the 90 set earlier, while 200 is capped and stored as 180.
    const std::pair<float, float> cases[] = {{90.0f, 90.0f}, {0.0f, 90.0f}, {-5.0f, 90.0f}, {200.0f, 180.0f},
                                             {180.0f, 180.0f}, {0.5f, 0.5f}};
    Camera camera;
    camera.SetFieldOfView(90.0f);
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        camera.SetFieldOfView(given);
        EXPECT_EQ(camera.GetFieldOfView(), stored);
    }
}

// The level camera as the game flow builds it.
class MouseLookCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pitch is static, so a tilt left by an earlier test would otherwise carry over into this
        // camera.
        MouseLookCamera::SetPitch(0.0f);
        m_camera.SetEyeXYZ(0.0f, 2.0f, 15.0f);
        m_camera.SetTargetXYZ(0.0f, 2.0f, 0.0f);
        m_camera.SetKind(Camera::kKindMouseLook);
        m_camera.SetMoveSpeed(6.0f);
        // The pointer starts exactly on the home point, so no test sees a turn unless it moves the
        // pointer itself.
        m_input.SetMouseHome(512, 384);
        m_pointer.x = 512;
        m_pointer.y = 384;
    }
    void TearDown() override { MouseLookCamera::SetPitch(0.0f); }

    // Polling comes first, so that the update works from the pointer position the test has just
    // set. The last argument leaves mouse look unlocked.
    void Frame(double fps = 60.0)
    {
        m_input.Poll();
        m_camera.Update(fps, &m_input, false);
    }

    // Declared before the input device, whose fake pointer is built on this script: members are
    // built in declaration order and destroyed in reverse, so the script outlives its user.
    PointerScript m_pointer;
    InputDevice m_input{std::make_unique<FakePointer>(m_pointer)};
    MouseLookCamera m_camera;
};

// k = 1 - (cos(pi t / T) + 1) / 2 for t = 0, 20, ..., 480; the update at 500 ms ends
// the glide without moving.
TEST_F(MouseLookCameraTest, GlideFollowsTheCosineEaseAndStopsShortOfTheEnd)
{
    m_camera.GlideEyeTo(10.0f, 2.0f, 15.0f);
    m_camera.GlideTargetTo(10.0f, 2.0f, 0.0f);
    m_camera.SetGlideDuration(500.0f);
    // At 50 frames per second each update covers 20 ms, so these 25 updates place the camera for 0
    // to 480 ms. The first has k = 0 and moves nothing.
    for (int step = 0; step < 25; ++step) {
        SCOPED_TRACE(step);
        m_camera.Update(50.0, nullptr, false);
        const double k = 1.0 - (std::cos(step * 20.0 / 500.0 * 3.1415926535898) + 1.0) * 0.5;
        EXPECT_NEAR(m_camera.GetEye().x, 10.0 * k, 1e-4);
        EXPECT_NEAR(m_camera.GetTarget().x, 10.0 * k, 1e-4);
        EXPECT_TRUE(m_camera.IsGliding());
    }
    // The last placement is at 480 ms, where k is about 0.996 and x about 9.96. The ending update
    // does not snap the eye to 10.
    const float last = m_camera.GetEye().x;
    m_camera.Update(50.0, nullptr, false);
    EXPECT_FALSE(m_camera.IsGliding());
    EXPECT_EQ(m_camera.GetEye().x, last);
    EXPECT_LT(last, 10.0f);
}

TEST_F(MouseLookCameraTest, ZeroGlideDurationIsOneMillisecond)
{
    m_camera.GlideEyeTo(4.0f, 2.0f, 15.0f);
    m_camera.GlideTargetTo(4.0f, 2.0f, 0.0f);
    m_camera.SetGlideDuration(0.0f);
    m_camera.Update(60.0, nullptr, false);  // k = 0, then elapsed passes 1 ms
    EXPECT_TRUE(m_camera.IsGliding());
    // The update before added about 16.7 ms, far more than the 1 ms duration, so this one ends the
    // glide.
    m_camera.Update(60.0, nullptr, false);
    EXPECT_FALSE(m_camera.IsGliding());
}

TEST_F(MouseLookCameraTest, FrozenCameraIgnoresInputButFinishesItsGlide)
{
    m_camera.SetFrozen(true);
    m_camera.GlideEyeTo(0.0f, 2.0f, 5.0f);
    m_camera.GlideTargetTo(0.0f, 2.0f, -10.0f);
    m_camera.SetGlideDuration(100.0f);
    m_pointer.x = 600;  // the mouse moved
    m_input.SetKeyState(InputDevice::kActionForward, 1);
    int updates = 0;
    // The bound of 100 keeps a glide that never ends from hanging the test.
    while (m_camera.IsGliding() && updates < 100) {
        m_camera.Update(100.0, &m_input, false);
        ++updates;
    }
    // Each update covers 10 ms: ten of them place the camera for 0 to 90 ms, and the eleventh
    // finds 100 ms elapsed and ends the glide.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(m_pointer.moves, 0);  // mouse look never ran
    EXPECT_NEAR(m_camera.GetEye().x, 0.0f, 1e-6f);
    // At 90 ms k is about 0.976, which leaves the eye near z = 5.24.
    EXPECT_GT(m_camera.GetEye().z, 5.0f);  // short of the end, by the glide alone
    // Eye and target both glide by -10 in z with the same ease, so the 15 units between them hold
    // throughout.
    EXPECT_NEAR(m_camera.GetTarget().z - m_camera.GetEye().z, -15.0f, 1e-4f);
}

TEST_F(MouseLookCameraTest, MovementActionsMoveAndTurnActionsStrafe)
{
    // Mouse look locked throughout: only the actions move the camera.
    m_input.SetKeyState(InputDevice::kActionForward, 1);
    m_camera.Update(60.0, &m_input, true);
    // 6 units per second over a sixtieth of a second gives 0.1 units.
    const float step = 6.0f * 0.016666668f;  // move speed at 60 frames per second
    ExpectNear(m_camera.GetEye(), Vector3(0.0f, 2.0f, 15.0f - step));
    ExpectNear(m_camera.GetStep(), Vector3(0.0f, 0.0f, -step));

    m_input.ClearKeys();
    m_input.SetKeyState(InputDevice::kActionTurnRight, 1);
    m_camera.Update(30.0, &m_input, true);  // half the frame rate: twice the step
    ExpectNear(m_camera.GetEye(), Vector3(2.0f * step, 2.0f, 15.0f - step));
    // The target moves along with the eye in both updates, which keeps the view direction: 0.2 in
    // x from the strafe and -0.1 in z from the forward step before.
    ExpectNear(m_camera.GetTarget(), Vector3(2.0f * step, 2.0f, -step));

    // Without inertia, letting go stops the camera at the next update.
    m_input.ClearKeys();
    const Vector3 resting = m_camera.GetEye();
    m_camera.Update(60.0, &m_input, true);
    ExpectNear(m_camera.GetEye(), resting);
}

TEST_F(MouseLookCameraTest, WithInertiaReleasedKeysCoastAndDecay)
{
    m_camera.SetInertia(true);
    m_camera.SetInertiaFactor(0.875f);
    m_input.SetKeyState(InputDevice::kActionForward, 1);
    m_camera.Update(60.0, &m_input, true);
    m_input.ClearKeys();
    const float step = 6.0f * 0.016666668f;
    float z = m_camera.GetEye().z;
    // The first update after the release already moves by the reduced step, 0.1 x 0.875 = 0.0875,
    // and the next by about 0.0766.
    float expected = step * 0.875f;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        m_camera.Update(60.0, &m_input, true);
        // Compares the distance covered in this frame alone, so an error in one frame does not
        // blur the check of the next.
        EXPECT_NEAR(z - m_camera.GetEye().z, expected, 1e-5f);
        z = m_camera.GetEye().z;
        expected *= 0.875f;
    }
}

TEST_F(MouseLookCameraTest, MouseOffHomeTurnsTheViewAndWarpsBack)
{
    m_pointer.x = 412;  // 100 pixels left of home: turn left
    Frame();
    EXPECT_EQ(m_pointer.moves, 1);
    EXPECT_EQ(m_pointer.x, 512);
    // 100 pixels x 0.002 x 0.02 gives a turn of 0.004 radians.
    const float yaw = 100 * 0.002f * 0.02f;
    const Vector3 view = m_camera.GetTarget() - m_camera.GetEye();
    // Straight ahead is -z, so this angle is zero before the turn and positive to the left.
    EXPECT_NEAR(std::atan2(-view.x, -view.z), yaw, 1e-5f);
    ExpectNear(m_camera.GetEye(), Vector3(0.0f, 2.0f, 15.0f));
    EXPECT_NEAR(view.Length(), 15.0f, 1e-4f);

    // At home again without inertia: no further turn.
    const Vector3 target = m_camera.GetTarget();
    Frame();
    ExpectNear(m_camera.GetTarget(), target);
    // The count stays at one, as a pointer already at home is not warped again.
    EXPECT_EQ(m_pointer.moves, 1);
}

// The home point is in screen pixels; a window away from (0, 0) must not make a
// cursor at home look moved.
TEST_F(MouseLookCameraTest, CursorAtHomeDoesNotTurnInAWindowAwayFromTheCorner)
{
    // Measured from this window's corner, the cursor at 512, 384 would read 320, 240 and seem 192
    // and 144 pixels off home. Ten frames would let even a small false turn add up.
    m_pointer.windowLeft = 192;
    m_pointer.windowTop = 144;
    const Vector3 target = m_camera.GetTarget();
    for (int i = 0; i < 10; ++i)
        Frame();
    ExpectNear(m_camera.GetTarget(), target);
    EXPECT_EQ(m_pointer.moves, 0);
}

TEST_F(MouseLookCameraTest, LockedMouseLookIgnoresTheMouse)
{
    m_pointer.x = 300;
    const Vector3 target = m_camera.GetTarget();
    m_input.Poll();
    // Mouse look can be locked in two ways, by the update's last argument and by the camera's own
    // flag. Each is tried without the other, and either must be enough.
    m_camera.Update(60.0, &m_input, true);
    m_camera.SetMouseLookLocked(true);
    m_camera.Update(60.0, &m_input, false);
    ExpectNear(m_camera.GetTarget(), target);
    EXPECT_EQ(m_pointer.moves, 0);
}

TEST_F(MouseLookCameraTest, PitchStopsAtItsLimit)
{
    MouseLookCamera::SetPitch(1.49f);
    m_pointer.y = 384 + 1250;  // pitch speed -0.05 (1250 px x 0.002 x 0.02)
    const Vector3 target = m_camera.GetTarget();
    Frame();
    // 1.49 plus 0.05 would be 1.54, so the pitch is held at 1.5. The view does not take even the
    // remaining 0.01.
    EXPECT_FLOAT_EQ(MouseLookCamera::Pitch(), 1.5f);
    EXPECT_NEAR(m_camera.GetTarget().y, target.y, 1e-5f);  // no tilt this frame
}

TEST(CameraList, IdsCountUpAndAreNeverReused)
{
    CameraList cameras;
    // Adding no camera returns 0 and uses up no id, so the first real camera still gets 1.
    EXPECT_EQ(cameras.AddCamera(nullptr), 0);
    const int32_t first = cameras.AddCamera(std::make_unique<Camera>());
    const int32_t second = cameras.AddCamera(std::make_unique<Camera>());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    cameras.RemoveCamera(second);
    const int32_t third = cameras.AddCamera(std::make_unique<Camera>());
    // The highest id was just removed, yet the next one is 3 and not 2, so an old id cannot come
    // to mean a new camera.
    EXPECT_EQ(third, 3);
    EXPECT_EQ(cameras.GetCount(), 2);
    EXPECT_EQ(cameras.FindCamera(second), nullptr);
    EXPECT_EQ(cameras.FindCamera(third)->GetId(), 3);
}

TEST(CameraList, SelectingAnUnknownIdKeepsTheActiveCamera)
{
    CameraList cameras;
    const int32_t id = cameras.AddCamera(std::make_unique<Camera>());
    cameras.SelectActive(id);
    cameras.SelectActive(77);
    ASSERT_NE(cameras.GetActiveCamera(), nullptr);
    EXPECT_EQ(cameras.GetActiveCamera()->GetId(), id);
    // The requested id is kept apart from the active camera: it records 77 although no such camera
    // was found.
    EXPECT_EQ(cameras.GetRequestedId(), 77);
}

TEST(CameraList, RemovingTheActiveCameraLeavesNoneActive)
{
    CameraList cameras;
    const int32_t id = cameras.AddCamera(std::make_unique<MouseLookCamera>());
    cameras.SelectActive(id);
    cameras.RemoveCamera(id);
    EXPECT_EQ(cameras.GetActiveCamera(), nullptr);
    cameras.UpdateActive(60.0, nullptr, false);  // nothing to update, nothing touched
    cameras.RemoveCamera(id);                    // twice: nothing happens
    EXPECT_EQ(cameras.GetCount(), 0);
}

TEST(CameraList, OnlyAMouseLookCameraIsUpdated)
{
    CameraList cameras;
    auto glide = [](Camera& camera) {
        camera.GlideEyeTo(1.0f, 0.0f, 0.0f);
        camera.GlideTargetTo(1.0f, 0.0f, -1.0f);
        camera.SetGlideDuration(1000.0f);
    };
    auto plain = std::make_unique<MouseLookCamera>();  // a mouse-look camera of another kind
    // The raw pointers are taken before the list receives the cameras, and are used only until the
    // list is cleared.
    Camera* plainCamera = plain.get();
    glide(*plainCamera);
    auto level = std::make_unique<MouseLookCamera>();
    level->SetKind(Camera::kKindMouseLook);
    Camera* levelCamera = level.get();
    glide(*levelCamera);
    const int32_t plainId = cameras.AddCamera(std::move(plain));
    const int32_t levelId = cameras.AddCamera(std::move(level));

    cameras.SelectActive(plainId);
    cameras.UpdateActive(10.0, nullptr, false);
    // A glide's first update has k = 0 and moves nothing, so one update could not tell an updated
    // camera from a skipped one. The second, at 100 of 1000 ms, would give x of about 0.024.
    cameras.UpdateActive(10.0, nullptr, false);
    EXPECT_EQ(plainCamera->GetEye().x, 0.0f);
    cameras.SelectActive(levelId);
    cameras.UpdateActive(10.0, nullptr, false);
    cameras.UpdateActive(10.0, nullptr, false);
    EXPECT_GT(levelCamera->GetEye().x, 0.0f);

    cameras.Clear();
    EXPECT_EQ(cameras.GetActiveCamera(), nullptr);
    EXPECT_EQ(cameras.GetCount(), 0);
}

}  // namespace
