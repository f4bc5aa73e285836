// The common object: its 16-slot queue, due times on the game clock, the quarter turns
// and the plain setters.
#include "Glowmarsh/core/GameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"

namespace {

// Tests a GameObject's message queue through a probe that records what it handles. A post takes
// the highest free slot, 15 first, while ProcessMessages walks from slot 0 up, so posts into an
// empty queue come out newest first once they are due. The tests post, walk the queue against the
// fake game clock, then read the handled list and the slots. A due time of 0 is due at once; 1e9
// stays out of reach.
class GameObjectQueue : public ::testing::Test {
protected:
    static constexpr int32_t kBase = MessageIds::kSceneryBench;
    // Ids of the probe's own block the probe consumes without doing anything.
    static constexpr int32_t kQuiet = kBase + 14;
    static constexpr int32_t kQuietToo = kBase + 15;

    // Posts a follow-up into its own queue while it handles the first message.
    class ChainProbe final : public ProbeObject {
    public:
        ChainProbe() : ProbeObject("Chain", MessageBlock(kBase, 16, 18)) {}
        bool HandleMessage(const GameMessage& message) override
        {
            // The base handler runs first, so the message is in handled before any follow-up is
            // posted. Its result is ignored: this handler returns true and so consumes whatever it
            // gets.
            ProbeObject::HandleMessage(message);
            if (message.Text() == "start")
                PostMessageAt(kQuiet, followUpDue, "follow-up");
            if (message.Text() == "clear") {
                // This frees even the slot of the message being handled, so the newcomer can take
                // slot 15 while the walk still stands on it.
                ClearMessages();
                PostMessageAt(kQuiet, 1e9f, "newcomer");
            }
            return true;
        }
        // Zero is due at once, so only the slot a follow-up lands in decides which walk handles
        // it.
        float followUpDue = 0.0f;
    };

    // The last argument 0 leaves a value already in the environment untouched.
    void SetUp() override { setenv("TORV_BOX_ANSWER", "no", 0); }

    FakeServices fake;
    ProbeObject probe{"Bench1", MessageBlock(kBase, 16, 18)};
};

}  // namespace

TEST_F(GameObjectQueue, EmptyQueueFillsFromTheTopSlotDown)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(probe.PostMessageAt(kQuiet, 0.0f, std::to_string(i)));
    EXPECT_EQ(probe.Queue().Slot(15).Text(), "0");
    EXPECT_EQ(probe.Queue().Slot(14).Text(), "1");
    EXPECT_EQ(probe.Queue().Slot(13).Text(), "2");
    EXPECT_FALSE(probe.Queue().Slot(12).inUse);
}

TEST_F(GameObjectQueue, SeventeenthPostShowsTheBoxOnceAndKeepsTheSixteen)
{
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(probe.PostMessageAt(kQuiet, 0.0f, std::to_string(i)));

    testing::internal::CaptureStderr();
    // Both refusals fall into one capture, so a second report would double the text and fail the
    // comparison.
    EXPECT_FALSE(probe.PostMessageAt(kQuiet, 0.0f, "17th"));
    EXPECT_FALSE(probe.PostMessageAt(kQuiet, 0.0f, "18th"));
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes, "[Bench1] Run out of Message slots.\n") << "one box for the spell, not one per post";

    // Slot n holds the text 15 - n: "0" went to slot 15 and "15" to slot 0, so neither refused
    // post overwrote anything.
    for (size_t slot = 0; slot < 16; ++slot)
        EXPECT_EQ(probe.Queue().Slot(slot).Text(), std::to_string(15 - slot));

    // Once there is room again, the next spell of a full queue is reported again.
    probe.ProcessMessages(fake.gameClock);
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(probe.PostMessageAt(kQuiet, 0.0f, "again"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(probe.PostMessageAt(kQuiet, 0.0f, "over"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Bench1] Run out of Message slots.\n");
}

TEST_F(GameObjectQueue, SameDueTimeIsHandledInReverseOrderOfPosting)
{
    probe.PostMessageAt(kQuiet, 0.0f, "first");
    probe.PostMessageAt(kQuietToo, 0.0f, "second");
    probe.ProcessMessages(fake.gameClock);
    ASSERT_EQ(probe.handled.size(), 2u);
    EXPECT_EQ(probe.handled[0].text, "second") << "slot 14 before slot 15";
    EXPECT_EQ(probe.handled[1].text, "first");
    EXPECT_EQ(probe.Queue().Count(), 0u);
}

TEST_F(GameObjectQueue, HandlesInSlotOrderNotInDueOrder)
{
    const float now = static_cast<float>(fake.gameClock.ElapsedMs());
    probe.PostMessageAt(kQuiet, now - 10.0f, "older, slot 15");
    probe.PostMessageAt(kQuiet, now - 500.0f, "oldest, slot 14");
    probe.PostMessageAt(kQuiet, now, "due now, slot 13");
    // All three are due. Sorted by due time the slots would come as 14, 15, 13; the upward walk
    // gives 13, 14, 15.
    probe.ProcessMessages(fake.gameClock);
    ASSERT_EQ(probe.handled.size(), 3u);
    EXPECT_EQ(probe.handled[0].text, "due now, slot 13");
    EXPECT_EQ(probe.handled[1].text, "oldest, slot 14");
    EXPECT_EQ(probe.handled[2].text, "older, slot 15");
}

TEST_F(GameObjectQueue, FutureMessageWaitsForTheGameClockAndAPausedClockHoldsIt)
{
    const float due = static_cast<float>(fake.gameClock.ElapsedMs()) + 300.0f;
    probe.PostMessageAt(kQuiet, due, "later");

    // 299 ms running, none for the 5000 ms paused and 1 after Resume add up to the 300 ms wait, so
    // the last walk runs exactly at the due time, which counts as due.
    fake.AdvanceMs(299);
    probe.ProcessMessages(fake.gameClock);
    EXPECT_TRUE(probe.handled.empty()) << "1 ms early";

    fake.gameClock.Pause();
    fake.AdvanceMs(5000);
    probe.ProcessMessages(fake.gameClock);
    EXPECT_TRUE(probe.handled.empty()) << "the window is inactive";

    fake.gameClock.Resume();
    fake.AdvanceMs(1);
    probe.ProcessMessages(fake.gameClock);
    ASSERT_EQ(probe.handled.size(), 1u) << "due exactly now";
    EXPECT_EQ(probe.Queue().Count(), 0u);
}

TEST_F(GameObjectQueue, UnconsumedMessageStaysAndIsOfferedAgain)
{
    probe.refuseAll = true;
    probe.PostMessageAt(kQuiet, 0.0f, "stay");
    probe.ProcessMessages(fake.gameClock);
    probe.ProcessMessages(fake.gameClock);
    EXPECT_EQ(probe.Queue().Count(), 1u);

    probe.refuseAll = false;
    probe.ProcessMessages(fake.gameClock);
    EXPECT_EQ(probe.Queue().Count(), 0u);
    // Of three offers the two refused ones leave no entry in handled.
    EXPECT_EQ(probe.handled.size(), 1u);
}

TEST_F(GameObjectQueue, MessagePostedDuringTheWalkIsHandledInTheSameWalkOnlyAboveIt)
{
    const float now = static_cast<float>(fake.gameClock.ElapsedMs());

    // Slot 15 taken: the follow-up lands in slot 13, below the walk, and waits.
    ChainProbe below;
    below.PostMessageAt(kQuiet, 1e9f, "holds slot 15");
    below.PostMessageAt(kQuiet, now, "start");  // slot 14
    below.ProcessMessages(fake.gameClock);
    ASSERT_EQ(below.handled.size(), 1u);
    below.ProcessMessages(fake.gameClock);
    ASSERT_EQ(below.handled.size(), 2u);
    EXPECT_EQ(below.handled[1].text, "follow-up");

    // Slot 15 free while slot 14 is handled: the due follow-up is handled at once.
    ChainProbe above;
    above.PostMessageAt(kQuiet, now, "gone");           // slot 15
    above.PostMessageAt(kQuiet, now + 100.0f, "start");  // slot 14
    // This walk handles only "gone" and so frees slot 15. After the advance, "start" posts from
    // slot 14 into 15, still ahead of the walk, which makes three handled messages.
    above.ProcessMessages(fake.gameClock);
    ASSERT_EQ(above.handled.size(), 1u);
    fake.AdvanceMs(100);
    above.ProcessMessages(fake.gameClock);
    ASSERT_EQ(above.handled.size(), 3u);
    EXPECT_EQ(above.handled[2].text, "follow-up");
    EXPECT_EQ(above.Queue().Count(), 0u);
}

TEST_F(GameObjectQueue, AHandlerThatClearsAndRefillsItsQueueKeepsTheNewcomer)
{
    ChainProbe chain;
    chain.PostMessageAt(kQuiet, 0.0f, "clear");  // slot 15, refilled during its own handling
    chain.ProcessMessages(fake.gameClock);
    // The handler returned true for a message that is no longer there. The walk must not free slot
    // 15 on that result, or the newcomer would vanish unhandled.
    ASSERT_EQ(chain.Queue().Count(), 1u);
    EXPECT_EQ(chain.Queue().Slot(15).Text(), "newcomer");
}

TEST_F(GameObjectQueue, ClearMessagesFreesEverySlot)
{
    for (int i = 0; i < 16; ++i)
        probe.PostMessageAt(kQuiet, 0.0f, "x");
    probe.ClearMessages();
    EXPECT_EQ(probe.Queue().Count(), 0u);
    for (size_t slot = 0; slot < 16; ++slot) {
        const GameMessage& m = probe.Queue().Slot(slot);
        EXPECT_TRUE(m.id == 0 && m.dueMs == 0.0f && m.Text().empty() && !m.inUse);
    }
    probe.ProcessMessages(fake.gameClock);
    EXPECT_TRUE(probe.handled.empty());
}

TEST_F(GameObjectQueue, ForeignIdWithoutAManagerStaysQueued)
{
    // The id lies outside the probe's own block, so it is one to hand to the manager; with no
    // manager set it stays unconsumed.
    probe.PostMessageAt(MessageIds::kPathCurve + 5, 0.0f, "Somebody");
    probe.ProcessMessages(fake.gameClock);
    EXPECT_EQ(probe.Queue().Count(), 1u);

    GameObjectManager manager;
    probe.SetManager(&manager);
    probe.SetManager(nullptr);
    EXPECT_EQ(probe.Manager(), &manager) << "a null manager is ignored";
    probe.ProcessMessages(fake.gameClock);
    EXPECT_EQ(probe.Queue().Count(), 0u);
    EXPECT_EQ(manager.Queue().Count(), 1u) << "forwarded";
}

// A turn adds or subtracts 90 and wraps at exact values only: 270 forward gives 0, and 0 back
// gives 270. Other headings run on, 315 to 405 and -45 to -135, so a heading is not kept within 0
// to 360.
TEST(GameObject, QuarterTurnsWrapOnlyAtTheirOneValue)
{
    struct Case {
        float from;
        bool forward;
        float to;
    };
    const Case cases[] = {
        {0.0f, true, 90.0f},    {270.0f, true, 0.0f},    {315.0f, true, 405.0f},
        {0.0f, false, 270.0f},  {90.0f, false, 0.0f},    {45.0f, false, -45.0f},
        {-45.0f, false, -135.0f},
    };
    ProbeObject probe("Turner", MessageBlock(MessageIds::kPathCurve, 14, 16));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.forward ? " forward" : " back"));
        probe.SetHeading(c.from);
        if (c.forward)
            probe.TurnQuarter();
        else
            probe.TurnQuarterBack();
        EXPECT_EQ(probe.Heading(), c.to);
    }
}

TEST(GameObject, ConstructionDefaultsAndSetters)
{
    ProbeObject probe("", MessageBlock(MessageIds::kPathCurve, 14, 16));
    EXPECT_EQ(probe.GetColour().r, 1.0f);
    EXPECT_EQ(probe.GetColour().a, 1.0f);
    EXPECT_TRUE(probe.IsInputEnabled());
    EXPECT_EQ(probe.Queue().Count(), 0u);

    probe.SetName(std::string(100, 'n'));
    EXPECT_EQ(probe.GetName().size(), 63u);
    // The explicit length 9 carries the zero byte and "junk" into the string; a plain literal
    // would end at "Rock" by itself and test nothing.
    probe.SetName(std::string("Rock\0junk", 9));
    EXPECT_EQ(probe.GetName(), "Rock");

    probe.SetDifficulty(3);
    EXPECT_EQ(probe.Difficulty(), 3.0f);
    probe.SetInputEnabled(false);
    EXPECT_FALSE(probe.IsInputEnabled());
    // Activate sets the paused state and Deactivate lifts it, so Activate must not be read as
    // "resume".
    probe.Activate();
    EXPECT_TRUE(probe.IsPaused());
    probe.Deactivate();
    EXPECT_FALSE(probe.IsPaused());
}
