// The help kiosk in a level with the real hero: the billboard within 3 of it, the push
// out of its body, the help screen the use control opens and closes a second apart,
// its own way round of the x nudges, and a game controller whose buttons the player
// rebound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/minigames/HelpKiosk.h"
#include "Glowmarsh/objects/scripting/TriggerScene.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "support/VirtualPad.h"
#include "torvStatic/Input/ControlBindings.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/MouseLookCamera.h"

namespace {

constexpr const char* kHelpMovie = "ZEP_HELP_SEQUENCEGAME";

class HelpKioskScene : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    void Build()
    {
        const std::filesystem::path ui = std::filesystem::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI";
        std::filesystem::copy(ui, folder / "Data/UI", std::filesystem::copy_options::recursive);
        auto camera = std::make_unique<MouseLookCamera>();
        camera->SetKind(Camera::kKindMouseLook);
        scene.harness.fake.cameras.SelectActive(scene.harness.fake.cameras.AddCamera(std::move(camera)));
        ASSERT_TRUE(scene.Load("record HelpKiosk {\n    name = \"Desk\"\n    x = 10\n    help_index = 7\n}\n"));
        kiosk = scene.Find<HelpKiosk>("Desk");
        ASSERT_NE(kiosk, nullptr);
    }
    // The hero at `distance` from the kiosk along x, for a frame.
    void StandAt(float distance)
    {
        scene.PlaceHero(Vector3(10.0f + distance, 0.0f, 0.0f));
        scene.harness.Frame();
    }
    bool Showing() const { return scene.harness.fake.movies.IsShown(kHelpMovie); }
    bool Frozen() const { return scene.harness.fake.cameras.GetActiveCamera()->IsFrozen(); }

    InstallationFolder folder;
    TriggerScene scene;
    HelpKiosk* kiosk = nullptr;
};

TEST_F(HelpKioskScene, ShowsTheBillboardWithinThreeAndPushesTheHeroOut)
{
    struct Row {
        float distance;
        bool near;
        float after;  // where the hero stands once pushed
    };
    const Row rows[] = {{5.0f, false, 5.0f}, {3.0f, true, 3.0f}, {3.01f, false, 3.01f}, {1.5f, true, 1.5f},
                        {0.5f, true, 1.5f},  {-1.0f, true, -1.5f}, {6.0f, false, 6.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        StandAt(row.distance);
        EXPECT_EQ(kiosk->IsNear(), row.near);
        EXPECT_EQ(HeroProbe(*scene.hero).BillboardKind() == HelpKiosk::kHelpBillboard, row.near);
        EXPECT_NEAR(scene.hero->GetPosition().x - 10.0f, row.after, 1e-4f);
    }
}

TEST_F(HelpKioskScene, AHeroAtItsVeryCentreIsLeftWhereItIs)
{
    StandAt(0.0f);
    const Vector3 at = scene.hero->GetPosition();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_TRUE(kiosk->IsNear());
}

TEST_F(HelpKioskScene, TheUseControlOpensAndClosesTheHelpASecondApart)
{
    StandAt(2.5f);
    scene.harness.Press(InputDevice::kActionJump);
    scene.harness.Frame();
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Frozen());
    // Held on, the press does not close it; nor does walking away.
    scene.harness.Hold(InputDevice::kActionJump);
    scene.harness.RunMs(900);
    scene.harness.Release(InputDevice::kActionJump);
    StandAt(5.0f);
    scene.harness.RunMs(300);
    EXPECT_TRUE(Showing());
    scene.harness.Press(InputDevice::kActionJump);
    scene.harness.Frame();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(Frozen());
    // Away from the kiosk the use control opens nothing.
    scene.harness.RunMs(1100);
    scene.harness.Press(InputDevice::kActionJump);
    scene.harness.Frame();
    EXPECT_FALSE(Showing());
}

TEST_F(HelpKioskScene, MovesTowardPlusXOnItsSixthIdLikeNoOtherGame)
{
    const int32_t b = MessageIds::kHelpKiosk;
    scene.harness.Post(b + 6, "Desk");
    scene.harness.Frames(2);
    EXPECT_FLOAT_EQ(kiosk->Position().x, 22.5f);
    scene.harness.Post(b + 7, "Desk");
    scene.harness.Frames(2);
    EXPECT_FLOAT_EQ(kiosk->Position().x, 10.0f);
}

// The kiosk with a virtual controller that Settings.ini names, Jump on its eighth
// button and Cam, PU1 and PU2 moved off their default second to fourth.
class HelpKioskWithJoystick : public HelpKioskScene {
protected:
    static constexpr int kJumpButton = 7;
    static constexpr int kDefaultButtons[] = {1, 2, 3};  // Cam, PU1, PU2 unless rebound

    void SetUp() override
    {
        ASSERT_TRUE(pad.Ok()) << SDL_GetError();
        scene.harness.fake.input.Init();
        scene.harness.SetPolling(true);
        Build();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(kiosk->Bindings().controlType, ControlBindings::kJoystick);
    }

    VirtualPad pad{folder, "Jump=BUTTON_08\nCam=BUTTON_10\nPU1=BUTTON_11\nPU2=BUTTON_12\n"};
};

// The kiosk reads only the player's Jump button: the buttons Cam and the power-ups
// would have by default fire neither, for the hero or anyone after the kiosk.
TEST_F(HelpKioskWithJoystick, LeavesTheButtonsOfCamAndThePowerUpsToTheirOwners)
{
    for (const int button : kDefaultButtons)
        pad.SetButton(button, true);
    for (const float distance : {5.0f, 2.5f}) {
        SCOPED_TRACE(distance);
        StandAt(distance);
        const InputDevice& input = scene.harness.fake.input;
        EXPECT_FALSE(input.IsKeyDown(InputDevice::kActionCam));
        EXPECT_FALSE(input.IsKeyDown(InputDevice::kActionPowerUp1));
        EXPECT_FALSE(input.IsKeyDown(InputDevice::kActionPowerUp2));
        EXPECT_FALSE(Showing());
    }
    for (const int button : kDefaultButtons)
        pad.SetButton(button, false);
    pad.SetButton(kJumpButton, true);
    scene.harness.Frame();
    pad.SetButton(kJumpButton, false);
    EXPECT_TRUE(Showing());
}

}  // namespace
