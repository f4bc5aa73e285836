// The hero's body clips on the demo's own models: which clip follows which as the
// player runs, walks, jumps, stops and drops off a ledge.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "BuildPaths.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "Platform/PathResolver.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

// The hero on a flat floor, loaded in the installation folder the build lays out,
// where every body model holds the frames its clips play.
class HeroBodyClips : public ::testing::Test {
protected:
    using Code = HeroBody::Code;
    static constexpr int kForward = InputDevice::kActionForward;
    static constexpr int kJump = InputDevice::kActionJump;
    static constexpr int kRunWalk = InputDevice::kActionPowerUp1;
    // One clip of a road: the keys held from it on (the others let go) and the clip
    // the body comes to.
    struct ClipStep {
        const char* what;
        std::vector<int> held;
        Code code;
    };

    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(GLOWMARSH_INSTALL_DIR);
        PathResolver::ForgetCache();
        harness.emplace();
        floor = harness->Add(std::make_unique<ProbeFloor>(), 1015);
        ASSERT_TRUE(harness->LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3",
                                                                "record Hero {\n    name = \"Anybody\"\n}\n")));
        hero = harness->Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        harness->RunMs(800);  // past the first frame and the jump key's wait
    }
    void TearDown() override
    {
        harness.reset();
        std::filesystem::current_path(m_previous);
        PathResolver::ForgetCache();
    }

    void Walk(const std::vector<ClipStep>& road)
    {
        for (const ClipStep& step : road) {
            SCOPED_TRACE(step.what);
            harness->ReleaseAll();
            for (int key : step.held)
                harness->Hold(key);
            ASSERT_TRUE(harness->RunUntil([&] { return HeroProbe(*hero).Body().GetCode() == step.code; }, 3000))
                << "the body is at " << static_cast<int>(HeroProbe(*hero).Body().GetCode());
        }
    }

    std::optional<ObjectHarness> harness;
    ProbeFloor* floor = nullptr;
    Hero* hero = nullptr;

private:
    std::filesystem::path m_previous;
};

}  // namespace

// The body's clips on the demo's own models: which clip follows which as the player
// runs, walks, jumps, stops and drops off a ledge. A clip change waits for frames of
// the running clip, so each clip of a road is waited for with a deadline.
TEST_F(HeroBodyClips, RunningJumpingAndStandingStill)
{
    ASSERT_EQ(HeroProbe(*hero).Body().GetCode(), Code::Idle);
    Walk({
        {"Forward starts the run", {kForward}, Code::RunStart},
        {"which goes on into the loop", {kForward}, Code::RunLoop},
        {"Jump while running", {kForward, kJump}, Code::RunJumpStart},
        {"the rise", {kForward}, Code::RunJumpRise},
        {"the landing with Forward held", {kForward}, Code::RunJumpLanding},
        {"runs on", {kForward}, Code::RunLoop},
        {"Forward let go: the run stops", {}, Code::RunStop},
        {"and the hero stands", {}, Code::Idle},
        {"Jump standing", {kJump}, Code::StandingJumpStart},
        {"the standing rise", {}, Code::StandingJumpRise},
        {"the landing", {}, Code::JumpLanding},
        {"standing again", {}, Code::Idle},
    });
}

TEST_F(HeroBodyClips, WalkingJumpingAndStopping)
{
    harness->Press(kRunWalk);
    harness->Frame();
    ASSERT_EQ(HeroProbe(*hero).Motion().movementMode, HeroMotion::kWalkMode);
    Walk({
        {"Forward starts the walk", {kForward}, Code::WalkStart},
        {"which goes on into the loop", {kForward}, Code::WalkLoop},
        {"Jump while walking", {kForward, kJump}, Code::WalkJumpStart},
        {"the rise", {kForward}, Code::WalkJumpRise},
        {"the landing with Forward held", {kForward}, Code::WalkJumpLanding},
        {"walks on", {kForward}, Code::WalkLoop},
        {"Forward let go: the walk stops", {}, Code::WalkStop},
        {"and the hero stands", {}, Code::Idle},
        {"Forward again", {kForward}, Code::WalkStart},
        {"a jump cuts the start short", {kForward, kJump}, Code::WalkJumpStart},
        {"its rise", {}, Code::WalkJumpRise},
        {"landing without Forward", {}, Code::JumpLanding},
        {"standing", {}, Code::Idle},
    });
}

// The floor sinks away under a running hero: the run turns into a fall, and the
// landing bounces back into the run.
TEST_F(HeroBodyClips, ARunOverADropFallsAndBouncesBackIntoTheRun)
{
    Walk({{"running", {kForward}, Code::RunLoop}});
    floor->height = -5.0f;
    Walk({
        {"the drop", {kForward}, Code::RunFall},
        {"the landing bounces", {kForward}, Code::RunFallBounce},
        {"and runs on", {kForward}, Code::RunLoop},
    });
}
