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

    // Run or walk mode, switched with its key (held until the key's wait is over).
    void SetMovementMode(uint8_t mode)
    {
        harness->ReleaseAll();
        if (HeroProbe(*hero).Motion().movementMode == mode)
            return;
        harness->Hold(kRunWalk);
        ASSERT_TRUE(harness->RunUntil([&] { return HeroProbe(*hero).Motion().movementMode == mode; }, 1000));
        harness->ReleaseAll();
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

// The landing without Forward (jump model 16-27) plays at its own rate after a standing
// or a walking jump, and slower after a run jump. One hero goes through the jumps in
// turn, so a run jump must not slow the landings that follow it either.
TEST_F(HeroBodyClips, TheLandingWithoutForwardPlaysAtTheRateOfItsJump)
{
    struct Case {
        const char* what;
        uint8_t movementMode;
        std::vector<ClipStep> road;  // ends at the landing
        float rate;                  // key frames per second of the landing
    };
    const std::vector<ClipStep> runJump = {
        {"standing", {}, Code::Idle},
        {"running", {kForward}, Code::RunLoop},
        {"Jump while running", {kForward, kJump}, Code::RunJumpStart},
        {"the rise, Forward let go", {}, Code::RunJumpRise},
        {"the landing", {}, Code::JumpLanding},
    };
    const std::vector<Case> cases = {
        {"a run jump", HeroMotion::kRunMode, runJump, 25.0f},
        {"a standing jump",
         HeroMotion::kRunMode,
         {{"standing", {}, Code::Idle},
          {"Jump standing", {kJump}, Code::StandingJumpStart},
          {"the landing", {}, Code::JumpLanding}},
         32.5f},
        {"a walk jump",
         HeroMotion::kWalkMode,
         {{"standing", {}, Code::Idle},
          {"walking", {kForward}, Code::WalkLoop},
          {"Jump while walking", {kForward, kJump}, Code::WalkJumpStart},
          {"the rise, Forward let go", {}, Code::WalkJumpRise},
          {"the landing", {}, Code::JumpLanding}},
         32.5f},
        {"a run jump again", HeroMotion::kRunMode, runJump, 25.0f},
    };
    const KeyFrameModel* jump = HeroProbe(*hero).Body().Get(HeroBody::Model::Jump);
    ASSERT_NE(jump, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMovementMode(c.movementMode);
        Walk(c.road);
        EXPECT_FLOAT_EQ(jump->GetAnimSpeed(), c.rate);
    }
}

// A jump pressed while the run or walk starts hurries the start clip (idle model) on to
// 60 key frames per second, and the jump's first clip follows once the start has come to
// the frame it follows from: past frame 18 of the run start, frame 15 of the walk start.
TEST_F(HeroBodyClips, AJumpDuringAStartHurriesTheStartIntoTheJump)
{
    struct Case {
        const char* what;
        uint8_t movementMode;
        Code start, jump;
        HeroBody::Model jumpModel;
        int32_t followsFrom;  // the first start frame the jump follows from
        float jumpRate;       // key frames per second of the jump's first clip
    };
    const Case cases[] = {
        {"the run start", HeroMotion::kRunMode, Code::RunStart, Code::RunJumpStart, HeroBody::Model::Run, 19, 35.0f},
        {"the walk start", HeroMotion::kWalkMode, Code::WalkStart, Code::WalkJumpStart, HeroBody::Model::Walk, 15,
         40.0f},
    };
    const KeyFrameModel* idle = HeroProbe(*hero).Body().Get(HeroBody::Model::Idle);
    ASSERT_NE(idle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk({{"standing", {}, Code::Idle}});
        SetMovementMode(c.movementMode);
        Walk({{"Forward starts", {kForward}, c.start}});
        ASSERT_LT(idle->GetCurrentFrame(), c.followsFrom) << "the start has gone past the jump's frame unhurried";
        harness->Hold(kJump);
        // The start's frame and rate at the end of each frame until the jump comes.
        struct Seen {
            int32_t frame;
            float rate;
        };
        std::vector<Seen> seen;
        harness->Frame();
        ASSERT_TRUE(harness->RunUntil(
            [&] {
                if (HeroProbe(*hero).Body().GetCode() != c.start)
                    return true;
                seen.push_back({idle->GetCurrentFrame(), idle->GetAnimSpeed()});
                return false;
            },
            1000));
        ASSERT_EQ(HeroProbe(*hero).Body().GetCode(), c.jump);
        ASSERT_FALSE(seen.empty()) << "the jump came at once, the start was not played on";
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(seen[i].rate, 60.0f);
            if (i + 1 < seen.size())
                EXPECT_LT(seen[i].frame, c.followsFrom) << "the jump should have followed here";
            else
                EXPECT_GE(seen[i].frame, c.followsFrom) << "the jump followed before its frame";
        }
        EXPECT_FLOAT_EQ(HeroProbe(*hero).Body().Get(c.jumpModel)->GetAnimSpeed(), c.jumpRate);
    }
}
