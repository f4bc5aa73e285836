// The fourth demo level's end of the road, its text built by the game's own builders with
// the demo's models from the installation folder: the real hero walking up the road past
// the sequence machine steps onto the hammer puzzle (turned 180 there) and is taken over;
// a player who goes by the puzzle's tones and lights alone solves it, is set down beyond
// it, and the exit the puzzle arms ends the level when the hero walks on into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/minigames/HammerPuzzle.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "HammerPuzzleBot.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {


class HammerPuzzleDemoRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<ObjectHarness>();
        ASSERT_TRUE(harness->LoadLevel(DemoLevelText("Level04")));
        hero = harness->Find<Hero>("SuperWumpet");
        puzzle = harness->Find<HammerPuzzle>("Hammers");
        ASSERT_TRUE(hero && puzzle);
        harness->RunMs(1500);  // the hero drops onto the road
    }
    void TearDown() override
    {
        harness.reset();
    }

    std::unique_ptr<ObjectHarness> harness;
    Hero* hero = nullptr;
    HammerPuzzle* puzzle = nullptr;

private:
    InDemoInstallation m_installation;
};

}  // namespace

TEST_F(HammerPuzzleDemoRoad, TheRoadLeadsOntoThePuzzleAndBeyondItToTheExit)
{
    // Up the road toward +z, a few steps before the puzzle's entry (past its kiosk).
    const Vector3 at = puzzle->Position();
    ASSERT_EQ(puzzle->Heading(), 180.0f) << "the entry faces the road the hero comes by";
    hero->SetPosition(at.x, at.y + 1.0f, at.z - 9.0f);
    harness->RunMs(1000);
    harness->Hold(InputDevice::kActionForward);
    ASSERT_TRUE(harness->RunUntil([&] { return puzzle->Phase() != HammerPuzzle::kIdle; }, 10000))
        << "the road does not lead onto the puzzle's entry";
    harness->Release(InputDevice::kActionForward);
    EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());

    HammerPuzzleBot bot(*puzzle);
    ASSERT_TRUE(harness->RunUntil([&] {
        bot.Listen();
        if (const std::optional<int> key = bot.NextKey(hero->GetPosition(), harness->Fps()))
            harness->Press(*key);
        return puzzle->Phase() == HammerPuzzle::kDone || puzzle->Phase() == HammerPuzzle::kHit;
    }, 600000));
    ASSERT_EQ(puzzle->Phase(), HammerPuzzle::kDone) << "the careful player was hit";
    EXPECT_TRUE(HeroProbe(*hero).IsControlEnabled());
    EXPECT_NEAR(hero->GetPosition().z, at.z - HammerPuzzleGeometry::FinishLocal().z, 0.05f)
        << "set down at the far end";

    // The exit beyond is armed by the puzzle's completion.
    harness->Hold(InputDevice::kActionForward);
    EXPECT_TRUE(harness->RunUntil([&] { return HeroProbe(*hero).IsExitRequested(); }, 10000));
    harness->Release(InputDevice::kActionForward);
}

// The level end beyond the puzzle turns its open side toward the road: the hero going
// through the puzzle's rows, within the end's tile box but short of its platform, stays
// where it is rather than being put past the end's wall (and beyond the exit) at once.
TEST_F(HammerPuzzleDemoRoad, TheLevelEndBeyondLeavesAHeroOnThePuzzleWhereItIs)
{
    const Vector3 at = puzzle->Position();
    for (const float along : {0.5f, 1.5f, 3.0f}) {
        SCOPED_TRACE(along);
        hero->SetPosition(at.x + 1.85f, at.y, at.z + along);
        harness->RunMs(100);
        EXPECT_NEAR(hero->GetPosition().z, at.z + along, 0.5f);
        EXPECT_FALSE(HeroProbe(*hero).IsExitRequested());
    }
}
