// The common message scheme: what each id of a block means, and the moves, nudges,
// turns, steps and eased move-to every movable object shares.
#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/MessageBlock.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"

TEST(MessageBlock, ClassifiesEveryIdOfTheScheme)
{
    // The third argument is the last offset that still belongs to the block: B+19 classifies as
    // ClassSpecific while B+20 is already Foreign.
    const MessageBlock block(MessageIds::kPrison, 17, 19);  // move-to at B+17
    struct Case {
        int32_t id;
        BlockMessage kind;
    };
    const int32_t b = MessageIds::kPrison;
    // The first two ids are fixed numbers shared by every block, so they are recognised without
    // the base. The rest are offsets from it, with B-1 and B+20 probing just outside both ends.
    // The extreme integers matter because an offset computed as id minus base in 32 bits would
    // overflow for INT32_MIN with a positive base.
    const Case cases[] = {
        {10000, BlockMessage::Reset},        {10001, BlockMessage::Broadcast},
        {b + 0, BlockMessage::On},           {b + 1, BlockMessage::Off},
        {b + 2, BlockMessage::Up},           {b + 3, BlockMessage::Down},
        {b + 4, BlockMessage::MinusZ},       {b + 5, BlockMessage::PlusZ},
        {b + 6, BlockMessage::MinusX},       {b + 7, BlockMessage::PlusX},
        {b + 8, BlockMessage::TurnBack},     {b + 9, BlockMessage::Turn},
        {b + 10, BlockMessage::HorizontalStep}, {b + 11, BlockMessage::VerticalStep},
        {b + 12, BlockMessage::FlagSet},     {b + 13, BlockMessage::FlagClear},
        {b + 14, BlockMessage::ClassSpecific}, {b + 16, BlockMessage::ClassSpecific},
        {b + 17, BlockMessage::MoveTo},      {b + 19, BlockMessage::ClassSpecific},
        {b + 20, BlockMessage::Foreign},     {b - 1, BlockMessage::Foreign},
        {INT32_MIN, BlockMessage::Foreign},  {INT32_MAX, BlockMessage::Foreign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(block.Classify(c.id), c.kind);
    }
}

// A class that switches over the folded kinds hands the mover exactly the kinds it
// applies, and keeps every other kind for itself.
TEST(BlockMover, FoldsEveryMoveKindAndOnlyThoseIntoMove)
{
    struct Case {
        BlockMessage kind;
        BlockAction action;
    };
    // The two step ids fold into Move although they shift nothing themselves, because the mover
    // holds the steps that later nudges use.
    const Case cases[] = {
        {BlockMessage::Reset, BlockAction::Reset},
        {BlockMessage::Broadcast, BlockAction::Broadcast},
        {BlockMessage::On, BlockAction::On},
        {BlockMessage::Off, BlockAction::Off},
        {BlockMessage::Up, BlockAction::Move},
        {BlockMessage::Down, BlockAction::Move},
        {BlockMessage::MinusZ, BlockAction::Move},
        {BlockMessage::PlusZ, BlockAction::Move},
        {BlockMessage::MinusX, BlockAction::Move},
        {BlockMessage::PlusX, BlockAction::Move},
        {BlockMessage::TurnBack, BlockAction::Move},
        {BlockMessage::Turn, BlockAction::Move},
        {BlockMessage::HorizontalStep, BlockAction::Move},
        {BlockMessage::VerticalStep, BlockAction::Move},
        {BlockMessage::FlagSet, BlockAction::FlagSet},
        {BlockMessage::FlagClear, BlockAction::FlagClear},
        {BlockMessage::MoveTo, BlockAction::Move},
        {BlockMessage::ClassSpecific, BlockAction::ClassSpecific},
        {BlockMessage::Foreign, BlockAction::Foreign},
    };
    // One message serves every row. Its text is a complete move-to for Rock1, so the MoveTo row
    // has something valid to parse, and its id stays the bare base because Apply is told the kind
    // separately.
    const GameMessage message = GameMessage::Make(MessageIds::kSceneryRockSmlEnd, 0.0f, "Rock1 1 2 3 0");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // ActionOf, Moves and Apply must agree on each kind. If they drifted apart, a class
        // switching on the action could hand over a message the mover declines, or keep one it
        // should have passed on.
        EXPECT_EQ(BlockMover::ActionOf(c.kind), c.action);
        EXPECT_EQ(BlockMover::Moves(c.kind), c.action == BlockAction::Move);
        // Rock and mover are rebuilt for each row, so no step, heading or running glide carries
        // over from the row before.
        ProbeObject rock{"Rock1", MessageBlock(MessageIds::kSceneryRockSmlEnd, 16, 18)};
        BlockMover mover;
        EXPECT_EQ(mover.Apply(rock, c.kind, message), c.action == BlockAction::Move) << "what the mover takes";
    }
}

namespace {
constexpr int32_t kBase = MessageIds::kSceneryRockSmlEnd;

class BlockMoverTest : public ::testing::Test {
protected:
    // Hands the message straight to the rock, past any queue, so the due time of 0 plays no part.
    // The result tells whether the rock consumed it.
    bool Send(int32_t offset, const std::string& text)
    {
        const GameMessage m = GameMessage::Make(kBase + offset, 0.0f, text);
        return rock.HandleMessage(m);
    }

    FakeServices fake;
    // Move-to is at offset 16 here, so Send(16, ...) starts a glide. The rock keeps its own mover,
    // and steps set by one Send still hold for the next within the same test.
    ProbeObject rock{"Rock1", MessageBlock(kBase, 16, 18)};
};
}  // namespace

TEST_F(BlockMoverTest, NudgesMoveByTheStepsTheStepIdsSet)
{
    // The steps have to be set before the nudges. They differ on purpose: a nudge that took the
    // wrong one would miss its expected position.
    EXPECT_TRUE(Send(10, "2.5"));
    EXPECT_TRUE(Send(11, "0.5"));
    struct Case {
        int32_t offset;
        float x, y, z;
    };
    // Offsets 2 and 3 use the vertical step, 4 to 7 the horizontal one. From (10, 20, 30), offset
    // 2 gives y = 20.5 and offset 4 gives z = 27.5.
    const Case cases[] = {
        {2, 0, 0.5f, 0},  {3, 0, -0.5f, 0}, {4, 0, 0, -2.5f},
        {5, 0, 0, 2.5f},  {6, -2.5f, 0, 0}, {7, 2.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Put back for each row, otherwise the nudges would add up.
        rock.SetPosition(10, 20, 30);
        EXPECT_TRUE(Send(c.offset, ""));
        EXPECT_FLOAT_EQ(rock.Position().x, 10 + c.x);
        EXPECT_FLOAT_EQ(rock.Position().y, 20 + c.y);
        EXPECT_FLOAT_EQ(rock.Position().z, 30 + c.z);
    }
    // Text that does not parse is still consumed, and it overwrites the 2.5 with 0 instead of
    // leaving the old step in place.
    EXPECT_TRUE(Send(10, "not a number"));
    EXPECT_EQ(rock.mover.HorizontalStep(), 0.0f) << "atof";
}

TEST_F(BlockMoverTest, TurnIdsTurnAQuarter)
{
    // Headings wrap into the circle: 0 less 90 reads 270, not -90, and two turns forward from 270
    // pass 360 and end at 90.
    rock.SetHeading(0);
    EXPECT_TRUE(Send(8, ""));
    EXPECT_EQ(rock.Heading(), 270.0f);
    EXPECT_TRUE(Send(9, ""));
    EXPECT_TRUE(Send(9, ""));
    EXPECT_EQ(rock.Heading(), 90.0f);
}

TEST_F(BlockMoverTest, ResetIsTheSameAsOff)
{
    EXPECT_TRUE(Send(0, ""));
    EXPECT_EQ(rock.state, 1);
    // The reset id is absolute, so it goes to HandleMessage directly; Send would add the block's
    // base to it.
    EXPECT_TRUE(rock.HandleMessage(GameMessage::Make(MessageIds::kReset, 0, "")));
    EXPECT_EQ(rock.state, 0);
    EXPECT_FALSE(rock.flag);
    EXPECT_TRUE(rock.HandleMessage(GameMessage::Make(MessageIds::kBroadcast, 0, "whatever")));
}

TEST_F(BlockMoverTest, MoveToTexts)
{
    constexpr NameMatch kAny = NameMatch::AnyCase;
    struct Case {
        const char* what;
        const char* text;
        NameMatch match;
        bool moves;
    };
    const Case cases[] = {
        {"own name", "Rock1 10 0 5 2000", kAny, true},
        {"own name in other letter case, commas", "rOCK1,10,0,5,2000", kAny, true},
        {"own name, matched exactly", "Rock1 10 0 5 2000", NameMatch::Exact, true},
        {"other letter case, matched exactly", "rOCK1 10 0 5 2000", NameMatch::Exact, false},
        {"another object", "Rock2 10 0 5 2000", kAny, false},
        {"no token", "  ", kAny, false},
        {"empty", "", kAny, false},
        {"a number missing", "Rock1 10 0 5", kAny, false},
        {"not finite", "Rock1 inf 0 5 100", kAny, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A mover of its own for each row, because the name matching is fixed at construction and
        // a glide begun by one row must not show up in the next.
        BlockMover mover(c.match);
        rock.SetPosition(0, 0, 0);
        // Captured only to keep the test output quiet; the text is dropped unchecked.
        testing::internal::CaptureStderr();
        // Consumed in every case: a malformed move-to can never succeed later.
        EXPECT_TRUE(mover.Apply(rock, BlockMessage::MoveTo, GameMessage::Make(kBase + 16, 0, c.text)));
        testing::internal::GetCapturedStderr();
        // Apply returns true for good and bad texts alike, so only IsMoving shows whether a glide
        // began.
        EXPECT_EQ(mover.IsMoving(), c.moves);
    }
}

TEST_F(BlockMoverTest, MoveToGlidesWithTheCosineEaseAndEndsOnTheTarget)
{
    rock.SetPosition(0, 0, 0);
    ASSERT_TRUE(Send(16, "Rock1 10 0 5 1000"));
    // 60 frames per second: 30 frames are half the duration, where the ease is at half.
    for (int i = 0; i < 30; ++i)
        rock.mover.Step(rock, fake.frameRate.GetFPS());
    // The cosine ease at half time is (1 - cos(pi / 2)) / 2 = 0.5, which gives x = 10 * 0.5 and z
    // = 5 * 0.5.
    EXPECT_NEAR(rock.Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(rock.Position().z, 2.5f, 0.01f);
    // 30 + 31 steps of 1/60 s make about 1017 ms, one frame more than the duration, so rounding in
    // the summed time cannot leave the glide just short of its end.
    for (int i = 0; i < 31; ++i)
        rock.mover.Step(rock, fake.frameRate.GetFPS());
    EXPECT_FALSE(rock.mover.IsMoving());
    // Compared exactly: the finished glide must stand on the target itself, not on an interpolated
    // value close to it.
    EXPECT_EQ(rock.Position().x, 10.0f);
    EXPECT_EQ(rock.Position().z, 5.0f);
}

TEST_F(BlockMoverTest, ZeroOrNegativeDurationSnapsToTheTarget)
{
    // Neither duration can serve as a divisor for progress: 0 has no quotient and -300 would run
    // backwards. Both must be finished after a single step.
    for (const char* text : {"Rock1 4 5 6 0", "Rock1 4 5 6 -300"}) {
        SCOPED_TRACE(text);
        rock.SetPosition(0, 0, 0);
        ASSERT_TRUE(Send(16, text));
        rock.mover.Step(rock, fake.frameRate.GetFPS());
        EXPECT_FALSE(rock.mover.IsMoving());
        EXPECT_EQ(rock.Position().x, 4.0f);
        EXPECT_EQ(rock.Position().y, 5.0f);
        EXPECT_EQ(rock.Position().z, 6.0f);
    }
}
