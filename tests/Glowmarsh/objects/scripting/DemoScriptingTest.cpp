// The demo level's scripting, from its level text and the camera file the build made:
// the fly-over starts at level start, and passing the checkpoint sets off the
// broadcaster that cheers, stops the lava's bubbling and clears the message bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/scripting/ActivationZone.h"
#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "Glowmarsh/objects/scripting/CineCamera.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/scripting/SoundTrigger.h"
#include "support/FlatFloor.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace fs = std::filesystem;

// Runs the level's own text in the harness against a scratch installation folder, so a change to
// the level's positions, names or timings can fail these tests without any change in code.
class DemoScripting : public testing::Test {
protected:
    // Reads from the source tree, while the camera file comes from the install tree. A file that
    // cannot be opened gives an empty string here, so the failure shows later, in SetUp.
    static std::string LevelText()
    {
        std::ifstream in(fs::path(GLOWMARSH_SOURCE_DIR) / "data/levels/Level01.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void SetUp() override
    {
        const fs::path installed = fs::path(GLOWMARSH_INSTALL_DIR) / "Data";
        fs::create_directories(folder / "Data/UI");
        // The camera file and the Cine movies must be in place before LoadLevel.
        fs::copy(installed / "Levels/Level01_FlyOver.cam", folder / "Data/Levels/Level01_FlyOver.cam");
        fs::copy(installed / "UI/Cine", folder / "Data/UI/Cine");
        const int32_t id = harness.fake.cameras.AddCamera(std::make_unique<Camera>());
        harness.fake.cameras.SelectActive(id);
        // Holds the hero up at y 0 everywhere, as the road will.
        harness.Add(std::make_unique<FlatFloor>("Ground"), 1015);
        // Stderr is captured only around the load, so that a test can look for "[Error]" boxes in
        // it.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(harness.LoadLevel(LevelText()));
        loadLog = testing::internal::GetCapturedStderr();
        hero = harness.Find<Hero>("SuperWumpet");
        cine = harness.Find<CineCamera>("FlyOver");
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(cine, nullptr);
    }

    // Declared before the harness and so destroyed after it: the files outlast the objects that
    // were loaded from them.
    InstallationFolder folder;
    ObjectHarness harness;
    std::string loadLog;
    Hero* hero = nullptr;
    CineCamera* cine = nullptr;
};

}  // namespace

TEST_F(DemoScripting, TheFlyOverStartsAtLevelStartAndEndsOnItsOwn)
{
    EXPECT_EQ(loadLog.find("[Error]"), std::string::npos) << loadLog;
    ASSERT_EQ(cine->File().Sequences().size(), 1u);
    ASSERT_TRUE(harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kPlaying; }, 1000));
    // Stricter than the wait above, which would accept a start as late as 1000 ms.
    EXPECT_LE(harness.NowMs(), 500.0);
    EXPECT_TRUE(hero->IsInCinematic());
    // No key is pressed, so only the sequence's own end can bring the camera back to idle.
    ASSERT_TRUE(harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kIdle; }, 15000));
    EXPECT_TRUE(HeroProbe(*hero).IsControlEnabled());
    EXPECT_FALSE(harness.fake.cameras.GetActiveCamera()->IsFrozen());
}

TEST_F(DemoScripting, TheCheckpointCheersStopsTheBubblingAndClearsTheMessageBar)
{
    ASSERT_TRUE(harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kPlaying; }, 1000));
    // A skip key does nothing in the first two seconds of play, so the jump comes at 2500 ms.
    harness.RunMs(2500);
    harness.Press(InputDevice::kActionJump);  // skips the fly-over
    ASSERT_TRUE(harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kIdle; }, 3000));

    const SoundTrigger& bubbles = *harness.Find<SoundTrigger>("LavaBubbles");
    hero->SetPosition(0.0f, 0.0f, 20.0f);
    harness.Frames(2);
    // Shows that the sound was running, without which the later check that it stopped would prove
    // nothing.
    EXPECT_TRUE(bubbles.IsPlaying());

    hero->SetPosition(0.0f, 0.0f, 50.0f);
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Hud().Message() == "Checkpoint reached"; }, 500));
    // These are the checkpoint's foot and heading, not a copy of the hero's pose; the position
    // agrees because he was set down at its centre.
    EXPECT_EQ(HeroProbe(*hero).RestartPoint(), (std::array<float, 4>{0.0f, 0.0f, 50.0f, 180.0f})) << "facing along the road";
    ASSERT_TRUE(harness.RunUntil([&] { return bubbles.State() == SoundTrigger::kDisabledState; }, 1000));
    // The wait ends as soon as the state changes; two more frames let the trigger act on it.
    harness.Frames(2);
    EXPECT_FALSE(bubbles.IsPlaying());
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Hud().Message().empty(); }, 3500));

    // The use zone around the cage's button, which stands in the road at z 35.
    hero->SetPosition(1.5f, 0.0f, 34.0f);
    harness.Frames(2);
    EXPECT_TRUE(harness.Find<ActivationZone>("ButtonZone")->IsHolding());
    EXPECT_TRUE(hero->IsUseAvailable());
}
