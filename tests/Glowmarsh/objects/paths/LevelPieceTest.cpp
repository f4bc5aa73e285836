// The behaviour every level piece shares, on the straight tile (layout A) and on a
// probe piece of layout B: what each id of the block does, the move-to texts, the
// turns, the pause key, the state codes and the manager pointer.
#include "Glowmarsh/objects/piece/LevelPiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

// Drives level pieces in two ways. Some tests hand a GameMessage straight to HandleMessage and
// read back position, heading, state, flag and steps; others put a tile in a harness that runs
// whole frames with a manager, so posted texts are routed and moves advance with time. Ids are
// written as the block's base plus an offset, which lets a table row read as one command. A
// directly driven piece has no manager unless the test sets one, so an id it does not take itself
// comes back as not consumed.
constexpr int32_t B = 11420;  // the straight tile's block

// Builds a message from the two parts these tests vary, the id and the text; Make's middle
// argument stays at zero throughout.
GameMessage Message(int32_t id, std::string_view text = "")
{
    return GameMessage::Make(id, 0.0f, text);
}

// A piece of the obstacles' layout on the fire obstacle's block (13200..13236): it
// records what reaches its class hook.
class ProbeHazard final : public LevelPiece {
public:
    // The 1.25 is what HorizontalStep gives back until an id of the block changes it.
    ProbeHazard() : LevelPiece({LevelTypeIds::kFireObstacle, 13200, PieceLayout::B, 1.25f, 0.25f})
    {
        SetName("Hazard");
    }
    std::vector<int32_t> classIds;

protected:
    // The probe adds no frame logic of its own; it just passes on to the base's move step.
    void UpdatePiece(const EngineServices& services) override { StepMove(services); }
    void RenderPlain(const EngineServices&) override {}
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices&) override {}
    // Answering true makes HandleMessage report the id as consumed, and the list shows that it
    // arrived here and was not used up by the base.
    bool HandleClassMessage(const GameMessage& message) override
    {
        classIds.push_back(message.id);
        return true;
    }
};

// What one id does to a piece at (0, 0, 0), heading 0, steps 12.5 / 2.5, state off.
struct IdCase {
    int32_t id;
    const char* text;
    bool consumed;
    Vector3 position;
    float heading;
    int32_t state;
    bool onFlag;
    float horizontalStep, verticalStep;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IdCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const IdCase& c, std::ostream* out)
{
    *out << c.id << " \"" << c.text << "\"";
}

// Adds nothing to the base but a name for the suite; the parameter carries the whole case.
class LayoutATable : public ::testing::TestWithParam<IdCase> {};

}  // namespace

// Each row runs as its own test on a new tile, so no row sees another's effect. Values are
// compared exactly, because one nudge from zero gives the step itself.
TEST_P(LayoutATable, EachIdOfTheStraightTilesBlockDoesItsCommand)
{
    const IdCase& c = GetParam();
    PathStraight tile;
    tile.SetName("Road");
    // Off is where a tile starts, so without this an ignored reset or switch-off would look the
    // same as one that worked. B + 13 needs it too: its row expects the flag cleared while the
    // state stays on, at 1440.
    if (c.id == 10000 || c.id == B + 1 || c.id == B + 13)
        tile.HandleMessage(Message(B));  // switched on first, to see it switched off
    EXPECT_EQ(tile.HandleMessage(Message(c.id, c.text)), c.consumed);
    EXPECT_EQ(tile.Position().x, c.position.x);
    EXPECT_EQ(tile.Position().y, c.position.y);
    EXPECT_EQ(tile.Position().z, c.position.z);
    EXPECT_EQ(tile.Heading(), c.heading);
    EXPECT_EQ(tile.State(), c.state);
    EXPECT_EQ(tile.OnFlag(), c.onFlag);
    EXPECT_EQ(tile.HorizontalStep(), c.horizontalStep);
    EXPECT_EQ(tile.VerticalStep(), c.verticalStep);
}

// B + 0 switches the state and the flag together, while B + 12 sets the flag alone and leaves the
// state at 1441. From heading 0 the two turns give 270 and 90. B + 14, the move-to, has no row, as
// its effect shows over frames and is tested with the harness.
INSTANTIATE_TEST_SUITE_P(
    EveryId, LayoutATable,
    ::testing::Values(IdCase{10000, "", true, {}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{10001, "", true, {}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 0, "", true, {}, 0, 1440, true, 12.5f, 2.5f},
                      IdCase{B + 1, "", true, {}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 2, "", true, {0, 2.5f, 0}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 3, "", true, {0, -2.5f, 0}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 4, "", true, {0, 0, -12.5f}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 5, "", true, {0, 0, 12.5f}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 6, "", true, {-12.5f, 0, 0}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 7, "", true, {12.5f, 0, 0}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 8, "", true, {}, 270, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 9, "", true, {}, 90, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 10, "6.25", true, {}, 0, 1441, false, 6.25f, 2.5f},
                      IdCase{B + 11, "1.5", true, {}, 0, 1441, false, 12.5f, 1.5f},
                      IdCase{B + 12, "", true, {}, 0, 1441, true, 12.5f, 2.5f},
                      IdCase{B + 13, "", true, {}, 0, 1440, false, 12.5f, 2.5f},
                      // Beyond the move-to, in the block but not the class's: on to the
                      // manager, and with none it stays queued.
                      IdCase{B + 15, "Road", false, {}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{B + 16, "Road", false, {}, 0, 1441, false, 12.5f, 2.5f},
                      IdCase{11000, "Road", false, {}, 0, 1441, false, 12.5f, 2.5f}));

TEST(LevelPiece, LayoutBPutsTheStepsAndTheFlagTwoIdsLaterAndLeavesTenAndElevenToTheClass)
{
    ProbeHazard hazard;
    const int32_t b = 13200;
    // In layout A these offsets set the steps, so the texts 7 and 8 would show up there if the
    // wrong layout were used; the check on 1.25 below rules that out.
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 10, "7")));
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 11, "8")));
    EXPECT_EQ(hazard.classIds, (std::vector<int32_t>{b + 10, b + 11}));
    EXPECT_EQ(hazard.HorizontalStep(), 1.25f) << "the class default steps";
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 12, "3")));
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 13, "4")));
    EXPECT_EQ(hazard.HorizontalStep(), 3.0f);
    EXPECT_EQ(hazard.VerticalStep(), 4.0f);
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 14)));
    EXPECT_TRUE(hazard.OnFlag());
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 15)));
    EXPECT_FALSE(hazard.OnFlag());
    // Depends on the vertical step set to 4 above, which is why the nudge ends at y 4.
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 2)));
    EXPECT_EQ(hazard.Position().y, 4.0f) << "nudges as in layout A";
    // The text is a name, x, y, z and a time. Even with a time of 0 the piece counts as moving
    // here, because no update has run to finish the move.
    EXPECT_TRUE(hazard.HandleMessage(Message(b + 34, "hazard 1 2 3 0")));
    EXPECT_TRUE(hazard.IsMoving()) << "its move-to id, the name in other letter case";
}

TEST(LevelPiece, ResetPutsThePieceOffEvenWhenItWasNeverOnAndOtherClassesCodesAreIgnored)
{
    PathStraight tile;
    // Sets the flag while the state is still off, so the reset has something to clear even though
    // the tile was never switched on.
    tile.SetOnFlag();
    EXPECT_TRUE(tile.HandleMessage(Message(10000)));
    EXPECT_EQ(tile.State(), PathStraight::kOffState);
    EXPECT_FALSE(tile.OnFlag());
    // The codes include near misses: 1442 is one past the tile's off code and -1440 is its on code
    // negated. The real on code is tried last, to show that SetState does take effect.
    for (int32_t code : {1300, 1442, 0, -1440}) {
        tile.SetState(code);
        EXPECT_EQ(tile.State(), PathStraight::kOffState) << code;
    }
    tile.SetState(PathStraight::kOnState);
    EXPECT_EQ(tile.State(), PathStraight::kOnState);
}

TEST(LevelPiece, ANullManagerKeepsTheOneSetBefore)
{
    // Declared before the tile so that it is destroyed after it; the tile holds a plain pointer to
    // it.
    GameObjectManager manager;
    PathStraight tile;
    tile.SetManager(&manager);
    tile.SetManager(nullptr);
    EXPECT_EQ(tile.Manager(), &manager);
    // The same id came back false in the table of ids, where the tile had no manager.
    EXPECT_TRUE(tile.HandleMessage(Message(11000, "Elsewhere"))) << "a foreign id goes to the manager's queue";
    EXPECT_EQ(manager.Queue().Count(), 1u);
}

TEST(LevelPiece, GenericQuarterTurnsWrapOnlyAtExactly360AndMinus90)
{
    ProbeHazard hazard;
    struct Case {
        float from;
        bool forward;
        float to;
    };
    // Only an exact result wraps: 0 - 90 is -90 and becomes 270, and 270 + 90 is 360 and becomes
    // 0. Other sums stay as they are, so 45 back gives -45, not 315, and 300 forward gives 390,
    // not 30.
    const Case cases[] = {{0, false, 270}, {45, false, -45}, {270, true, 0}, {300, true, 390}, {90, true, 180}};
    for (const Case& c : cases) {
        hazard.SetHeading(c.from);
        c.forward ? hazard.TurnForward() : hazard.TurnBackward();
        EXPECT_EQ(hazard.Heading(), c.to) << c.from << (c.forward ? " forward" : " back");
    }
}

namespace {

// A piece in a harness with its manager, so routed texts reach it.
class PieceScenario : public ::testing::Test {
protected:
    // The name must match the first word of the move-to texts. The local pointer hides the member
    // and is empty after the move, so later code has to use this->tile. A fatal failure here keeps
    // GoogleTest from running the test body with a null tile.
    void SetUp() override
    {
        auto tile = std::make_unique<PathStraight>();
        tile->SetName("Road");
        this->tile = harness.Add(std::move(tile), LevelTypeIds::kPathStraight);
        ASSERT_NE(this->tile, nullptr);
    }
    ObjectHarness harness;
    PathStraight* tile = nullptr;
};

}  // namespace

TEST_F(PieceScenario, AMoveToGlidesAlongTheCosineEaseAndEndsExactlyOnTheTarget)
{
    ASSERT_TRUE(harness.Post(B + 14, "Road 10 0 5 2000"));
    harness.Frame();  // routed at the end of this frame
    // Read after the frame that routes the text, so the time measured starts with the move and not
    // with the posting.
    const double start = harness.NowMs();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.NowMs() - start >= 1000; }, 2000));
    // A cosine ease is at (1 - cos(90 degrees)) / 2 = 0.5 at half time, hence 5 of 10 and 2.5 of
    // 5. It is also fastest there, about 0.0079 units of x a millisecond, so the 0.3 allows for
    // roughly 38 ms of frame timing.
    EXPECT_NEAR(tile->Position().x, 5.0f, 0.3f) << "half way at half the time";
    EXPECT_NEAR(tile->Position().z, 2.5f, 0.15f);
    ASSERT_TRUE(harness.RunUntil([&] { return !tile->IsMoving(); }, 2000));
    EXPECT_NEAR(harness.NowMs() - start, 2000.0, 40.0);
    // Exact, unlike the half-way check: the end must be the target itself, not the last eased
    // value near it.
    EXPECT_EQ(tile->Position().x, 10.0f);
    EXPECT_EQ(tile->Position().y, 0.0f);
    EXPECT_EQ(tile->Position().z, 5.0f);
}

TEST_F(PieceScenario, MoveToTextsForOthersMalformedOrOfNoTimeAreHandledSafely)
{
    struct Case {
        const char* text;
        Vector3 end;
        const char* what;
    };
    // The rows share one tile and run in order. The second puts it at x 3, and the last two expect
    // it still there, so they cannot be moved up.
    const Case cases[] = {
        {"Other 10 0 5 100", {0, 0, 0}, "another object's name: taken without effect"},
        {"ROAD 3 0 0 0", {3, 0, 0}, "the name in capitals, no time: on the target at the first step"},
        {"Road 7 7", {3, 0, 0}, "too few numbers: dropped with a log line, nothing moves"},
        {"", {3, 0, 0}, "no text at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The piece answers true even for another name or an unreadable text: the id is its own,
        // whatever the text holds.
        EXPECT_TRUE(tile->HandleMessage(Message(B + 14, c.text)));
        harness.Frames(2);
        EXPECT_EQ(tile->Position().x, c.end.x);
        EXPECT_EQ(tile->Position().y, c.end.y);
        EXPECT_EQ(tile->Position().z, c.end.z);
    }
}

TEST_F(PieceScenario, ThePauseKeyStopsAMoveAndASecondPressLetsItGoOn)
{
    // Ten units in one second, long enough that the move is still under way when the key is
    // pressed.
    tile->StartMoveTo(0, 10, 0, 1000);
    harness.Frames(5);
    const float y = tile->Position().y;
    ASSERT_GT(y, 0.0f);
    harness.Press(InputDevice::kActionPause);
    harness.Frame();
    EXPECT_TRUE(tile->IsPaused());
    // At 60 frames a second an unpaused move would be at about y 6.5 by now, far beyond the
    // tolerance of the next check.
    harness.Frames(30);
    EXPECT_NEAR(tile->Position().y, y, 0.5f) << "at most the frame of the press";
    // Taken once the pause has surely settled, so the next ten frames can be compared exactly.
    const float held = tile->Position().y;
    harness.Frames(10);
    EXPECT_EQ(tile->Position().y, held);
    harness.Press(InputDevice::kActionPause);
    harness.Frames(10);
    EXPECT_FALSE(tile->IsPaused());
    EXPECT_GT(tile->Position().y, held);
}

TEST_F(PieceScenario, RenderFlipsTheParityInViewOrNotSoTheLogicRunsOncePerFrame)
{
    tile->StartMoveTo(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // Each render pass flips the parity, and a frame has two, so an even number of flips
        // brings it back.
        const bool before = tile->ParitySet();
        harness.Frame();  // two passes: back where it was
        EXPECT_EQ(tile->ParitySet(), before);
    }
    // Six units in six seconds: 60 frames are about one second, where the ease has covered roughly
    // 0.4.
    tile->StartMoveTo(0, 6, 0, 6000);
    harness.Frames(60);
    EXPECT_LT(tile->Position().y, 3.0f) << "one step per frame: not yet half way after a second";
}
