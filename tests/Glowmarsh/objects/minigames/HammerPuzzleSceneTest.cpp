// The hammer puzzle headless, in a level with the real hero, manager and router and the
// demo's models: a bot that hears and sees the shown sequence (the button tones and
// lights the puzzle asks for) and plays it back through the input path alone, stepping
// between the hammers only when they will not hit it, solves all three stages and gets
// the hero back at the far end with the completion message a second later; a hit sends
// the hero back to the entry with a life lost and shows the same sequence again; the
// grid takes no input while the sequence shows or the move lock holds; records and
// messages outside what the puzzle takes are refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "Glowmarsh/objects/minigames/HammerPuzzle.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "HammerPuzzleBot.h"
#include "MiniGameScene.h"
#include "support/HeroProbe.h"
#include "tools/mkc3d/PathShapes.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"

namespace {

namespace Ham = MiniGameContent::Hammer;
using Geometry = HammerPuzzleGeometry;
using Cell = Geometry::Cell;

constexpr int32_t kBlock = MessageIds::kHammerPuzzle;
const Vector3 kAt{0.0f, 0.0f, 0.0f};
constexpr float kHeading = 0.0f;

// A hammer puzzle named "Hammer" at the origin, heading 0 (the entry at +z), with the
// path tile under it and its buttons, the hero far from it.
class HammerPuzzleStage : public MiniGameScene {
public:
    bool Load(const std::string& fields, unsigned seed = 1)
    {
        WriteModels({Ham::kStatic1, Ham::kStatic2, Ham::kButtons[0]});
        folder.Write("data/Models/Cavern/PathBase1.c3d", MadeModel(PathShapes::Named, "PathBase1"));
        std::srand(seed);
        const std::string record = "record HammerPuzzle {\n    name = \"Hammer\"\n    end_caps = 1\n" + fields +
                                   "    message_flag = 1\n    message_target = \"Target\"\n"
                                   "    message_id = 11005\n}\n";
        if (!MiniGameScene::Load(record))
            return false;
        game = scene.Find<HammerPuzzle>("Hammer");
        if (!game)
            return false;
        bot = std::make_unique<HammerPuzzleBot>(*game);
        return true;
    }

    bool StartByStepping()
    {
        scene.PlaceHero(Vector3(0.0f, 0.0f, 5.6f));
        return RunUntil([this] { return game->Phase() == HammerPuzzle::kShowing; }, 8000);
    }

    bool RunToPlay()
    {
        return RunUntil([this] {
            Listen();
            return game->Phase() == HammerPuzzle::kPlay;
        }, 30000);
    }

    void Listen() { bot->Listen(); }

    // One frame of the player: the bot's key, pressed for the next frame.
    void PlayBack()
    {
        if (const std::optional<int> key = bot->NextKey(scene.hero->GetPosition(), scene.harness.Fps()))
            Press(*key);
    }

    HammerPuzzle* game = nullptr;
    std::unique_ptr<HammerPuzzleBot> bot;
};

}  // namespace

TEST(HammerPuzzleScene, ABotFollowingTheShownSequenceSolvesEveryStageAndGetsTheHeroBack)
{
    for (const int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        HammerPuzzleStage s;
        ASSERT_TRUE(s.Load("    puzzle_level = " + std::to_string(difficulty) + "\n", 20u + difficulty));
        const auto lives = HeroProbe(*s.scene.hero).Lives();
        ASSERT_TRUE(s.StartByStepping());
        EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_TRUE(s.camera->IsFrozen());
        // What the bot heard of each stage's show.
        std::array<std::vector<HammerColour>, HammerPuzzleSequence::kStages> shows;
        bool wasPlaying = false;
        ASSERT_TRUE(s.RunUntil([&] {
            s.Listen();
            const bool playing = s.game->Phase() == HammerPuzzle::kPlay;
            if (playing && !wasPlaying) {
                shows[static_cast<size_t>(s.game->Sequence().Stage())] = s.bot->heard;
                EXPECT_EQ(s.bot->seen, s.bot->heard) << "the light log tells the same sequence as the tones";
            }
            wasPlaying = playing;
            s.PlayBack();
            return s.game->Phase() == HammerPuzzle::kDone || s.game->Phase() == HammerPuzzle::kHit;
        }, 600000));
        ASSERT_EQ(s.game->Phase(), HammerPuzzle::kDone) << "the careful bot was hit";
        EXPECT_EQ(HeroProbe(*s.scene.hero).Lives(), lives);
        const HammerPuzzleLevel level = *HammerPuzzleLevel::ForLevel(difficulty);
        for (size_t stage = 0; stage < shows.size(); ++stage)
            EXPECT_EQ(static_cast<int>(shows[stage].size()), level.lengths[stage]);
        for (int hammer = 0; hammer < Geometry::kHammers; ++hammer)
            EXPECT_TRUE(s.game->Hammers().At(hammer).stopped);
        // Given back at the far end, the camera free, the message a second after.
        EXPECT_TRUE(s.game->IsSolved());
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_NEAR(s.scene.hero->GetPosition().z, Geometry::FinishLocal().z, 0.01f);
        ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 3000));
        // Solved, the entry starts nothing, nor does the start message.
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.6f));
        s.scene.harness.Post(kBlock + 10, "Hammer");
        s.RunMs(1000);
        EXPECT_EQ(s.game->Phase(), HammerPuzzle::kDone);
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    }
}

TEST(HammerPuzzleScene, AHitCostsALifeSendsTheHeroBackAndShowsTheSameSequenceAgain)
{
    HammerPuzzleStage s;
    ASSERT_TRUE(s.Load("    puzzle_level = 2\n"));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.RunToPlay());
    const std::vector<HammerColour> first = s.bot->heard;
    const auto lives = HeroProbe(*s.scene.hero).Lives();
    // Into the first hammer's row, and stay there.
    s.Press(InputDevice::kActionForward);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == HammerPuzzle::kHit; }, 15000));
    EXPECT_TRUE(s.game->IsReturning());
    EXPECT_EQ(s.game->HeroCell(), (Cell{1, 0}));
    // The hero loses a life and comes back at the entry; the camera holds its view.
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == HammerPuzzle::kBack; }, 60000));
    const double backAt = s.NowMs();
    EXPECT_EQ(HeroProbe(*s.scene.hero).Lives(), lives - 1);
    EXPECT_TRUE(Geometry::IsBackAtEntry(s.scene.hero->GetPosition(), kAt, kHeading));
    // The active camera is held on the puzzle with the hero's controls off, once the
    // glide the hero's respawn began has run out.
    const auto heldView = [&s] {
        const Camera* active = s.scene.harness.fake.cameras.GetActiveCamera();
        return active && active->IsFrozen() && std::abs(active->GetEye().x - 7.5f) < 1e-4f &&
               std::abs(active->GetEye().y - 8.5f) < 1e-4f && std::abs(active->GetEye().z - 6.5f) < 1e-4f &&
               !HeroProbe(*s.scene.hero).IsControlEnabled();
    };
    EXPECT_TRUE(s.RunUntil(heldView, 3000));
    // The same sequence, 4750 ms after the return, with no entries.
    ASSERT_TRUE(s.RunUntil([&s] {
        s.Listen();
        return s.game->Phase() == HammerPuzzle::kShowing;
    }, 6000));
    EXPECT_GE(s.NowMs() - backAt, 4750.0);
    EXPECT_TRUE(heldView());
    EXPECT_EQ(s.game->Sequence().Count(), 0);
    EXPECT_EQ(s.game->Sequence().Stage(), 0);
    ASSERT_TRUE(s.RunToPlay());
    EXPECT_EQ(s.bot->heard, first);
}

TEST(HammerPuzzleScene, AWrongPressShowsTheSameSequenceAgain)
{
    HammerPuzzleStage s;
    ASSERT_TRUE(s.Load("    puzzle_level = 1\n    swing_factor_a = 0\n    swing_factor_b = 0\n"
                       "    swing_factor_c = 0\n"));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.RunToPlay());
    const std::vector<HammerColour> shown = s.bot->heard;
    // The first colour's neighbour across the path is never the right one.
    const HammerColour first = shown.front();
    const HammerColour wrong = first == HammerColour::Green || first == HammerColour::Red ? HammerColour::Blue
                                                                                           : HammerColour::Green;
    s.bot->heard = {wrong};
    ASSERT_TRUE(s.RunUntil([&s] {
        s.PlayBack();
        return s.game->Phase() == HammerPuzzle::kWrongPause;
    }, 20000));
    ASSERT_TRUE(s.RunToPlay());
    EXPECT_EQ(s.bot->heard, shown);
    EXPECT_EQ(s.game->Sequence().Stage(), 0);
}

TEST(HammerPuzzleScene, TheGridTakesNoInputWhileTheSequenceShowsOrTheMoveLockHolds)
{
    HammerPuzzleStage s;
    ASSERT_TRUE(s.Load("    puzzle_level = 2\n"));
    ASSERT_TRUE(s.StartByStepping());
    // While the sequence shows, neither steps nor presses are taken (the frame that
    // hands over to the player takes the keys of that frame).
    while (s.game->Phase() != HammerPuzzle::kPlay) {
        EXPECT_EQ(s.game->HeroCell(), (Cell{1, 0}));
        EXPECT_EQ(s.game->Sequence().Count(), 0);
        s.Press(InputDevice::kActionTurnLeft);
        s.Press(InputDevice::kActionJump);
        s.Frame();
        ASSERT_LT(s.NowMs(), 60000.0);
    }
    s.RunMs(1100);
    const int column = s.game->HeroCell().column;
    // One step is taken; held keys take no other for a second.
    s.scene.harness.Hold(InputDevice::kActionTurnRight);
    ASSERT_TRUE(s.RunUntil([&] { return s.game->HeroCell().column == column + 1; }, 1500));
    const double steppedAt = s.NowMs();
    s.scene.harness.Release(InputDevice::kActionTurnRight);
    s.scene.harness.Hold(InputDevice::kActionTurnLeft);
    ASSERT_TRUE(s.RunUntil([&] { return s.game->HeroCell().column == column; }, 2000));
    EXPECT_GE(s.NowMs() - steppedAt, HammerPuzzle::kMoveLockMs);
    s.scene.harness.Release(InputDevice::kActionTurnLeft);
    // A press away from every button takes nothing but locks the moves for a second.
    s.RunMs(1100);
    s.Press(InputDevice::kActionJump);
    s.Frame();
    const double pressedAt = s.NowMs();
    EXPECT_EQ(s.game->Sequence().Count(), 0);
    s.scene.harness.Hold(InputDevice::kActionTurnRight);
    ASSERT_TRUE(s.RunUntil([&] { return s.game->HeroCell().column == column + 1; }, 2000));
    EXPECT_GE(s.NowMs() - pressedAt, HammerPuzzle::kMoveLockMs);
    EXPECT_EQ(s.game->HeroCell().row, 0);
}

TEST(HammerPuzzleScene, RecordValuesOutsideWhatThePuzzleTakesAreRefused)
{
    struct Case {
        const char* what;
        const char* fields;
        int difficulty;
        float factorA;
        int32_t state;
    };
    const Case cases[] = {
        {"defaults", "", 2, 0.1f, HammerPuzzle::kOnState + 1},
        {"all taken", "    puzzle_level = 3\n    swing_factor_a = 0.5\n    state = 2539\n", 3, 0.5f, 2539},
        {"difficulty 0", "    puzzle_level = 0\n", 2, 0.1f, 2531},
        {"difficulty 4", "    puzzle_level = 4\n", 2, 0.1f, 2531},
        {"difficulty 255", "    puzzle_level = 255\n", 2, 0.1f, 2531},
        {"negative factor", "    swing_factor_a = -1\n", 2, 0.1f, 2531},
        {"state below", "    state = 2529\n", 2, 0.1f, 2531},
        {"state above", "    state = 2540\n", 2, 0.1f, 2531},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HammerPuzzleStage s;
        ASSERT_TRUE(s.Load(c.fields));
        EXPECT_EQ(s.game->Sequence().Difficulty(), c.difficulty);
        EXPECT_EQ(s.game->Sequence().Length(), HammerPuzzleLevel::ForLevel(c.difficulty)->lengths[0]);
        EXPECT_FLOAT_EQ(s.game->Hammers().At(0).factor, c.factorA);
        EXPECT_EQ(s.game->State(), c.state);
    }
}

TEST(HammerPuzzleScene, MessagesStartAnIdlePuzzleAndKeepTheirPlacesInTheBlock)
{
    HammerPuzzleStage s;
    ASSERT_TRUE(s.Load(""));
    s.Frame();
    // The steps and the flag sit just before the move-to; B+12 is the puzzle's own.
    s.scene.harness.Post(kBlock + 12, "Hammer");
    s.RunMs(100);
    EXPECT_FALSE(s.game->Flag());
    s.scene.harness.Post(kBlock + 28, "Hammer");
    s.RunMs(100);
    EXPECT_TRUE(s.game->Flag());
    s.scene.harness.Post(kBlock + 7, "Hammer");  // +x by the step, now the flag is set
    s.RunMs(100);
    EXPECT_FLOAT_EQ(s.game->Position().x, 12.5f);
    s.scene.harness.Post(kBlock + 29, "Hammer");
    s.RunMs(100);
    s.scene.harness.Post(kBlock + 7, "Hammer");  // taken without effect
    s.RunMs(100);
    EXPECT_FALSE(s.game->Flag());
    EXPECT_FLOAT_EQ(s.game->Position().x, 12.5f);
    // The start message takes the hero over without the entry.
    s.scene.harness.Post(kBlock + 10, "Hammer");
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == HammerPuzzle::kFadeOutWait; }, 500));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_TRUE(s.camera->IsFrozen());
}
