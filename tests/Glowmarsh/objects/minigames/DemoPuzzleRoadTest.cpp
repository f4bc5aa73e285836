// The fourth demo level's road past the sequence machine, from its level text: the
// brick machine's start box lies on the road first and takes the hero over, then the
// move puzzle's; once each is over (here by opting out on the lose screen) the hero
// walks on, and the move puzzle's completion arms the level's exit at the road's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "Glowmarsh/objects/minigames/BrickBreakdown.h"
#include "Glowmarsh/objects/minigames/MovePuzzle.h"
#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"
#include "MiniGameScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

namespace fs = std::filesystem;

// The level's records without its header and its hero (the scene brings its own).
std::string Level04Records()
{
    std::ifstream in(fs::path(GLOWMARSH_SOURCE_DIR) / "data/levels/Level04.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string records = text.str();
    for (const std::string block : {"level {", "record Hero {"}) {
        const size_t start = records.find(block);
        if (start == std::string::npos)
            return {};
        const size_t end = records.find("\n}\n", start);
        records.erase(start, end + 3 - start);
    }
    return records;
}

// Runs the puzzle to its lose screen and opts out with the points it takes.
template <typename Game>
bool OptOut(MiniGameScene& s, Game& game, int32_t playPhase, int32_t limitMs, int32_t losePhase, int32_t done)
{
    if (!s.RunUntil([&game, playPhase] { return game.Phase() == playPhase; }, 60000))
        return false;
    s.scene.harness.fake.AdvanceMs(static_cast<uint32_t>(limitMs) + 1000);
    if (!s.RunUntil([&game, losePhase] { return game.Phase() == losePhase; }, 5000))
        return false;
    s.scene.hero->SetPoints(Game::kOptOutPoints);
    s.Press(InputDevice::kActionCam);
    return s.RunUntil([&game, done] { return game.Phase() == done; }, 3000);
}

}  // namespace

TEST(DemoPuzzleRoad, BothPuzzlesLieOnTheRoadAndTheLastArmsTheExit)
{
    namespace Bb = MiniGameContent::Brick;
    namespace Mp = MiniGameContent::Move;
    MiniGameScene s;
    // The models give the puzzles their outlines, on which the hero walks.
    s.WriteModels({Bb::kEntry, Bb::kBridgeFrame, Bb::kBridge, Bb::kFloor, Bb::kMachine, Mp::kStatic});
    const std::string records = Level04Records();
    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(s.Load(records));
    auto* bricks = s.scene.Find<BrickBreakdown>("BrickMachine");
    auto* picture = s.scene.Find<MovePuzzle>("PicturePuzzle");
    auto* exit = s.scene.Find<LevelExitTrigger>("Exit");
    ASSERT_NE(bricks, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(exit, nullptr);

    // Walking up the road beyond the sequence machine, the hero meets the brick machine.
    for (float z = 19.0f; bricks->Phase() == BrickBreakdown::kIdle && z < 26.0f; z += 0.25f) {
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, z));
        s.Frame();
    }
    ASSERT_NE(bricks->Phase(), BrickBreakdown::kIdle) << "the brick machine's start box lies on the road";
    EXPECT_EQ(picture->Phase(), MovePuzzle::kIdle);
    ASSERT_TRUE(OptOut(s, *bricks, BrickBreakdown::kPlay, bricks->Rules().timeLimitMs, BrickBreakdown::kLoseChoice,
                       BrickBreakdown::kDone));
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    s.RunMs(1500);
    EXPECT_NE(exit->State(), LevelExitTrigger::kArmed) << "the brick machine leaves the exit as it is";

    // On through the machine to the move puzzle.
    for (float z = 26.0f; picture->Phase() == MovePuzzle::kIdle && z < 50.0f; z += 0.25f) {
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, z));
        s.Frame();
    }
    ASSERT_NE(picture->Phase(), MovePuzzle::kIdle) << "the move puzzle's start box lies on the road";
    ASSERT_TRUE(OptOut(s, *picture, MovePuzzle::kPlay, picture->Board().Rules().timeLimitMs, MovePuzzle::kLoseChoice,
                       MovePuzzle::kDone));
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    ASSERT_TRUE(s.RunUntil([exit] { return exit->State() == LevelExitTrigger::kArmed; }, 2000));

    // The exit at the road's end (beyond the hammer puzzle) lets the hero out.
    s.scene.PlaceHero(exit->Position());
    s.Frame();
    EXPECT_TRUE(exit->IsInside());
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsExitRequested());
}
