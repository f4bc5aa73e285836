// The message broadcaster in a level: its delayed list, its own 128-slot queue, its
// message block, entries naming objects that do not exist, and long lists in files.
#include "Glowmarsh/objects/scripting/MessageBroadcaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TriggerScene.h"

namespace {

std::string Entry(const char* target, int32_t id, const char* text, float delayMs)
{
    return std::string("    entry {\n        target = \"") + target + "\"\n        id = " + std::to_string(id)
        + "\n        text = \"" + text + "\"\n        delay = " + std::to_string(delayMs) + "\n    }\n";
}

std::string Broadcaster(const char* name, const std::string& entries)
{
    return std::string("record MessageBroadcaster {\n    name = \"") + name + "\"\n" + entries + "}\n";
}

// When the target took each new message of the ids, from now.
std::vector<double> Arrivals(TriggerScene& scene, std::vector<int32_t> ids, uint32_t forMs)
{
    const double start = scene.harness.NowMs();
    const size_t before = scene.target->handled.size();
    std::vector<double> at;
    scene.harness.RunUntil([&] {
        for (size_t i = before + at.size(); i < scene.target->handled.size(); ++i) {
            const int32_t id = scene.target->handled[i].id;
            at.push_back(std::find(ids.begin(), ids.end(), id) != ids.end() ? scene.harness.NowMs() - start : -1.0);
        }
        return false;
    }, forMs);
    return at;
}

}  // namespace

// Delays 0 and 1500: both go on the update after 60464; the first reaches its
// addressee within a frame or two, the second about 1.5 seconds later.
TEST(MessageBroadcaster, EachMessageArrivesAtItsDelayAfterTheFireMessage)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("Cheers", Entry("Target", 11005, "Target", 0)
                                                      + Entry("Target", 11006, "Target", 1500))));
    scene.harness.RunMs(1000);
    EXPECT_EQ(scene.target->handled.size(), 0u) << "nothing before it is asked";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        scene.harness.Post(MessageBroadcaster::kFireId, "Cheers");
        const std::vector<double> at = Arrivals(scene, {11005, 11006}, 3000);
        ASSERT_EQ(at.size(), 2u);
        EXPECT_LE(at[0], 4 * 17.0) << "the router, the broadcaster, the router again, the target";
        EXPECT_NEAR(at[1], 1500.0, 4 * 17.0);
        EXPECT_EQ(scene.target->handled.back().id, 11006);
    }
}

// Entries naming objects the level lacks are dropped by the router once it has tried
// for a while; the others arrive, and nothing is left waiting.
TEST(MessageBroadcaster, EntriesNamingObjectsThatDoNotExistAreDroppedAndTheRestArrive)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("Cheers", Entry("Ghost", 11005, "Ghost", 0) + Entry("Target", 11005, "Target", 100)
                                                      + Entry("Ghost", 60464, "Nobody", 200)
                                                      + Entry("Gate", 99999, "Gate", 0))));
    const MessageBroadcaster& cheers = *scene.Find<MessageBroadcaster>("Cheers");
    scene.harness.Post(MessageBroadcaster::kFireId, "Cheers");
    scene.harness.RunMs(500);
    EXPECT_EQ(scene.Received(), 1);
    EXPECT_EQ(cheers.OwnQueue().Count(), 0u);
    ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.harness.manager.Queue().Count() == 0; }, 5000))
        << "the undeliverable ones still wait in the manager's queue";
}

// A long list fits its own queue: 64 entries, all delayed, more than the 16 slots of
// other objects.
TEST(MessageBroadcaster, ItsQueueHoldsAFullListOfDelayedMessages)
{
    std::string entries;
    for (int i = 0; i < 64; ++i)
        entries += Entry("Target", 11005, "Target", 1000.0f + static_cast<float>(i));
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("Many", entries)));
    const MessageBroadcaster& many = *scene.Find<MessageBroadcaster>("Many");
    ASSERT_EQ(many.EntryCount(), 64);
    scene.harness.Post(MessageBroadcaster::kFireId, "Many");
    scene.harness.Frames(3);
    EXPECT_EQ(many.OwnQueue().Count(), 64u);
    scene.harness.RunMs(1500);
    EXPECT_EQ(scene.Received(), 64);
}

// More entries than the 64 kept: the rest of the record is read past and the next
// record is read whole.
TEST(MessageBroadcaster, AFileListingMoreThan64KeepsTheFirst64AndReadsOn)
{
    std::string entries;
    for (int i = 0; i < 70; ++i)
        entries += Entry("Target", 11005 + (i >= 64 ? 1 : 0), "Target", 0);
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("Long", entries) + Broadcaster("After", Entry("Target", 11007, "Target", 0))));
    const MessageBroadcaster& longList = *scene.Find<MessageBroadcaster>("Long");
    ASSERT_NE(scene.Find<MessageBroadcaster>("After"), nullptr);
    EXPECT_EQ(longList.EntryCount(), 64);
    EXPECT_EQ(longList.EntryAt(63).id, 11005);
    scene.harness.Post(MessageBroadcaster::kFireId, "After");
    scene.harness.RunMs(200);
    EXPECT_EQ(scene.Received(11007), 1);
}

// An entry may fire another broadcaster: its own id, another's name.
TEST(MessageBroadcaster, AnEntryFiringAnotherBroadcasterSetsThatOneOff)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("First", Entry("Second", 60464, "Second", 300))
                           + Broadcaster("Second", Entry("Target", 11005, "Target", 0))));
    scene.harness.Post(MessageBroadcaster::kFireId, "First");
    const std::vector<double> at = Arrivals(scene, {11005}, 2000);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 300.0, 6 * 17.0);
}

TEST(MessageBroadcaster, ItsBlockSetsItsStateAndFlagAndConsumesTheRest)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Broadcaster("Bc", "")));
    MessageBroadcaster& bc = *scene.Find<MessageBroadcaster>("Bc");
    struct Case {
        int32_t id;
        const char* text;
        int32_t state;
        bool flag;
    };
    const Case cases[] = {
        {60450, "Bc", 15090, true}, {60463, "Bc", 15090, false}, {60462, "Bc", 15090, true},
        {60451, "Bc", 15091, false}, {60462, "Bc", 15091, true}, {10000, "Bc", 15091, false},
        {60452, "Bc", 15091, false}, {60461, "Bc", 15091, false}, {60465, "Bc", 15091, false},
        {60470, "Bc", 15091, false}, {60472, "Bc", 15091, false}, {10001, "", 15091, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(bc.HandleMessage(GameMessage::Make(c.id, 0.0f, c.text)));
        EXPECT_EQ(bc.State(), c.state);
        EXPECT_EQ(bc.Flag(), c.flag);
        EXPECT_FALSE(bc.IsFirePending());
    }
    EXPECT_TRUE(bc.HandleMessage(GameMessage::Make(60464, 0.0f, "bc"))) << "names compare without case";
    EXPECT_TRUE(bc.IsFirePending());
    const size_t queued = scene.harness.manager.Queue().Count();
    EXPECT_TRUE(bc.HandleMessage(GameMessage::Make(60466, 0.0f, "Bc"))) << "forwarded";
    EXPECT_EQ(scene.harness.manager.Queue().Count(), queued + 1);

    MessageBroadcaster alone;
    alone.SetName("Alone");
    EXPECT_FALSE(alone.HandleMessage(GameMessage::Make(11005, 0.0f, "Target"))) << "no manager: kept";
}
