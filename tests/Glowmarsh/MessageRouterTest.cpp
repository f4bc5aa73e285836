// The manager's router: which object each message id reaches, and what happens to the
// messages it cannot deliver.
#include "Glowmarsh/GameObjectManager.h"
#include "Glowmarsh/MessageRoutes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FakeServices.h"
#include "Glowmarsh/LevelTypeIds.h"
#include "Glowmarsh/MessageIds.h"
#include "ProbeObjects.h"

namespace {

// Gives each test a fresh manager holding three probes of different classes, whose id blocks do
// not overlap. The manager owns the probes; curve, tree and hero are borrowed pointers, good for
// as long as it keeps them.
class MessageRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The final 0 leaves a value already set in the environment as it is.
        setenv("TORV_BOX_ANSWER", "no", 0);
        curve = Add("Curve1", MessageIds::kPathCurve, 14, 1001);
        tree = Add("Tree1", MessageIds::kSceneryTree, 16, 1503);
        hero = Add("SuperWumpet", MessageIds::kHero, 83, LevelTypeIds::kHero);
    }

    // Registers a probe whose block starts at base, with moveTo and moveTo + 2 as its offsets:
    // Curve1 gets 14 and 16. The pointer returned is for looking at the probe, not for deleting
    // it.
    ProbeObject* Add(const std::string& name, int32_t base, int32_t moveTo, int32_t typeId)
    {
        auto object = std::make_unique<ProbeObject>(name, MessageBlock(base, moveTo, moveTo + 2));
        // Taken before the moves below, which hand over ownership but leave the object at the same
        // address.
        ProbeObject* raw = object.get();
        std::unique_ptr<GameObject> owned = std::move(object);
        manager.AddObject(name, owned, typeId);
        return raw;
    }
    // Hands a message straight to the router, past the manager's own queue. True means the message
    // is done with, whether delivered or dropped; false means the manager would have to keep it.
    bool Route(int32_t id, const std::string& text)
    {
        return manager.HandleMessage(GameMessage::Make(id, 0.0f, text));
    }
    // The ids in an object's queue, slot 0 upwards.
    static std::vector<int32_t> Ids(const GameObject& object)
    {
        // An empty queue fills from slot 15 downwards, so the newest message comes first in this
        // list.
        std::vector<int32_t> ids;
        for (size_t slot = 0; slot < GameObject::kQueueSlots; ++slot)
            if (object.Queue().Slot(slot).inUse)
                ids.push_back(object.Queue().Slot(slot).id);
        return ids;
    }
    // Counts the three standard probes; objects that a test adds itself are not included.
    size_t Total() const { return curve->Queue().Count() + tree->Queue().Count() + hero->Queue().Count(); }

    FakeServices fake;
    GameObjectManager manager;
    ProbeObject* curve = nullptr;
    ProbeObject* tree = nullptr;
    ProbeObject* hero = nullptr;
};

using Kind = MessageRoutes::Kind;

}  // namespace

TEST(MessageRoutes, TableRowsByKind)
{
    struct Case {
        int32_t id;
        Kind kind;
        const char* className;
    };
    // Many rows sit on either side of a change of kind: 11836 goes by the first token and 11837 by
    // the whole text, while 60567 is routed and 60568 refused. An id that carries numbers after
    // the name, such as 11014 with "Curve1 1 2 3 400", needs the first token. Broadcast and
    // refused ids have no class, hence the empty name.
    const Case cases[] = {
        {10000, Kind::Broadcast, ""},
        {10001, Kind::Broadcast, ""},
        {10300, Kind::Base, "Hero"},
        {10301, Kind::WholeText, "Hero"},
        {10335, Kind::WholeText, "Hero"},
        {10336, Kind::FirstToken, "Hero"},
        {10345, Kind::WholeText, "Hero"},
        {10362, Kind::FirstToken, "Hero"},
        {10363, Kind::Refused, ""},
        {10364, Kind::Refused, ""},
        {10366, Kind::WholeText, "Hero"},
        {10395, Kind::FirstToken, "Hero"},
        {10514, Kind::Refused, ""},
        {10540, Kind::FirstToken, "GeneralWumpet"},
        {10697, Kind::FirstToken, "GreenWumpet"},
        {11000, Kind::Base, "PathCurve"},
        {11005, Kind::WholeText, "PathCurve"},
        {11014, Kind::FirstToken, "PathCurve"},
        {11017, Kind::Refused, ""},
        {11254, Kind::WholeText, "PathPlankBreak"},
        {11287, Kind::FirstToken, "Prison"},
        {11644, Kind::FirstToken, "PathSlopeStart"},
        {11645, Kind::Refused, ""},
        {11646, Kind::FirstToken, "PathSlopeStart"},
        {11837, Kind::WholeText, "PathLevelEnd"},
        {11836, Kind::FirstToken, "PathLevelEnd"},
        {13968, Kind::FirstToken, "HoverRockStompObstacle"},
        {13970, Kind::FirstToken, "HoverRockStompObstacle"},
        {13971, Kind::WholeText, "HoverSpikesObstacle"},
        {13990, Kind::FirstToken, "HoverSpikesObstacle"},
        {15230, Kind::WholeText, "JumpPlatformRectangle"},
        {15231, Kind::Refused, ""},
        {15241, Kind::FirstToken, "JumpPlatformRectangle"},
        {20000, Kind::Base, "SceneryRockSmlEnd"},
        {20016, Kind::FirstToken, "SceneryRockSmlEnd"},
        {20019, Kind::Refused, ""},
        {28518, Kind::FirstToken, "SceneryRockLrgLCurveInner"},
        {45156, Kind::FirstToken, "SceneryBench"},
        {45205, Kind::WholeText, "SceneryTree"},
        {45235, Kind::WholeText, "BoomGate"},
        {60026, Kind::WholeText, "MessageTrigger"},
        {60045, Kind::FirstToken, "MessageTrigger"},
        {60151, Kind::WholeText, "CineCamera"},
        {60152, Kind::FirstToken, "CineCamera"},
        {60414, Kind::WholeText, "Checkpoint"},
        {60415, Kind::WholeThenFirst, "Checkpoint"},
        {60417, Kind::WholeThenFirst, "Checkpoint"},
        {60418, Kind::WholeText, "Checkpoint"},
        {60464, Kind::WholeText, "MessageBroadcaster"},
        {60515, Kind::FirstToken, "ActivationZone"},
        {60525, Kind::WholeText, "ActivationZone"},
        {60526, Kind::WholeText, "ActivationZone"},
        {60565, Kind::WholeThenFirst, "LevelExitTrigger"},
        {60567, Kind::WholeText, "LevelExitTrigger"},
        {60568, Kind::Refused, ""},
        {60575, Kind::WholeText, "LevelExitTrigger"},
        {60576, Kind::WholeText, "LevelExitTrigger"},
        {60577, Kind::Refused, ""},
        {0, Kind::Refused, ""},
        {-10000, Kind::Refused, ""},
        {99999, Kind::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MessageRoutes::Route route = MessageRoutes::Find(c.id);
        EXPECT_EQ(route.kind, c.kind);
        EXPECT_EQ(route.className, c.className);
    }
    // With this flag set, a message for a missing object counts as done instead of being kept. The
    // two ids come from different blocks, because the flag differs between kinds of scenery.
    EXPECT_TRUE(MessageRoutes::Find(45201).dropWhenMissing);
    EXPECT_FALSE(MessageRoutes::Find(45185).dropWhenMissing);
}

TEST_F(MessageRouterTest, BroadcastsReachEveryObjectEvenAnEmptyList)
{
    for (int32_t id : {MessageIds::kReset, MessageIds::kBroadcast}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Route(id, "Bomb1 1.0 2.0 3.0 4.0 5.0"));
        for (ProbeObject* object : {curve, tree, hero}) {
            ASSERT_EQ(Ids(*object), std::vector<int32_t>{id});
            // The text arrives whole: its first word is not taken for an addressee. Slot 15 is the
            // first to fill, and clearing the queue frees it for the next id.
            EXPECT_EQ(object->Queue().Slot(15).Text(), "Bomb1 1.0 2.0 3.0 4.0 5.0");
            object->ClearMessages();
        }
    }
    // With nobody to tell, a broadcast still counts as delivered, so it would not wait in the
    // manager's queue.
    GameObjectManager empty;
    EXPECT_TRUE(empty.HandleMessage(GameMessage::Make(MessageIds::kReset, 0.0f, "")));
}

TEST_F(MessageRouterTest, WholeTextIdReachesTheNamedObjectAndSetsItsManager)
{
    // Adding an object does not set its manager; the first delivery does.
    EXPECT_EQ(curve->Manager(), nullptr);
    // The name differs from "Curve1" in case, and still matches.
    EXPECT_TRUE(Route(11005, "curve1"));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11005});
    EXPECT_EQ(curve->Manager(), &manager);
    EXPECT_EQ(Total(), 1u);
}

TEST_F(MessageRouterTest, FirstTokenIdReachesTheObjectNamedFirst)
{
    EXPECT_TRUE(Route(11014, "Curve1 1 2 3 400"));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11014});
    // Id 11005 looks for an object called "Curve1 1 2 3 400", numbers included.
    EXPECT_FALSE(Route(11005, "Curve1 1 2 3 400")) << "no object bears the whole text";
    EXPECT_FALSE(Route(11014, " ,\t")) << "no token";
    // The one message is from the first route; the two failed ones left nothing behind.
    EXPECT_EQ(Total(), 1u);
}

TEST_F(MessageRouterTest, BaseIdResetsEveryObjectAndTurnsTheAddresseeOn)
{
    EXPECT_TRUE(Route(11000, "Curve1"));
    EXPECT_EQ(Ids(*tree), std::vector<int32_t>{10000});
    EXPECT_EQ(Ids(*hero), std::vector<int32_t>{10000});
    // The base id is posted first and takes slot 15, then the reset takes 14. A walk from slot 0
    // upwards therefore meets the reset first; the other way round, the reset would switch the
    // addressee off again.
    EXPECT_EQ(Ids(*curve), (std::vector<int32_t>{10000, 11000})) << "reset in slot 14, base in 15";
    EXPECT_EQ(curve->Manager(), &manager);

    // The reset first, then the on id, in one walk: the addressee ends on.
    curve->ProcessMessages(fake.gameClock);
    ASSERT_EQ(curve->handled.size(), 2u);
    EXPECT_EQ(curve->handled[0].id, 10000);
    EXPECT_EQ(curve->handled[1].id, 11000);
    EXPECT_EQ(curve->state, 1);

    // The same with messages already waiting in the addressee's queue.
    curve->ClearMessages();
    curve->handled.clear();
    // Due at 1e9 ms, far beyond the test's clock, so these two stay queued through the walk. They
    // hold slots 15 and 14, which puts the base id and its reset in lower slots, where their order
    // must still hold.
    curve->PostMessageAt(11015, 1e9f, "waits");
    curve->PostMessageAt(11015, 1e9f, "waits");
    EXPECT_TRUE(Route(11000, "Curve1"));
    curve->ProcessMessages(fake.gameClock);
    ASSERT_EQ(curve->handled.size(), 2u);
    EXPECT_EQ(curve->handled[0].id, 10000);
    EXPECT_EQ(curve->state, 1);
}

TEST_F(MessageRouterTest, BaseIdForAMissingNameResetsNobody)
{
    for (int32_t base : {11000, MessageIds::kHero}) {
        SCOPED_TRACE(base);
        // The name has to be found before any reset goes out, otherwise a mistyped name would
        // reset the whole level and turn nothing on.
        EXPECT_FALSE(Route(base, "Nobody"));
        EXPECT_EQ(Total(), 0u) << "not even the hero's base floods the queues";
    }
    EXPECT_TRUE(Route(MessageIds::kHero, "SuperWumpet"));
    EXPECT_EQ(Ids(*hero), (std::vector<int32_t>{10000, 10300}));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{10000});
}

TEST_F(MessageRouterTest, SceneryTreeDropsWhatOtherPropsKeep)
{
    // True although no such object exists: the tree's route discards the message, while 45185
    // reports failure so that it can be tried again.
    EXPECT_TRUE(Route(45205, "Missing")) << "dropped";
    EXPECT_FALSE(Route(45185, "Missing")) << "kept";
    EXPECT_TRUE(Route(45205, "Tree1"));
    EXPECT_EQ(Ids(*tree), std::vector<int32_t>{45205});
}

TEST_F(MessageRouterTest, CheckpointMoveAndTurnTryTheWholeTextThenTheFirstToken)
{
    ProbeObject* odd = Add("Check 1", MessageIds::kCheckpoint, 15, 908);
    ProbeObject* check = Add("Check", MessageIds::kCheckpoint, 15, 908);
    // Both "Check 1" and "Check" exist, so trying the first token first would reach the wrong one.
    // "Check 4 5 6 100" is no object's name, so that message falls back to "Check".
    EXPECT_TRUE(Route(60415, "Check 1"));
    EXPECT_EQ(Ids(*odd), std::vector<int32_t>{60415});
    EXPECT_TRUE(Route(60415, "Check 4 5 6 100"));
    EXPECT_EQ(Ids(*check), std::vector<int32_t>{60415});
}

TEST_F(MessageRouterTest, MendedRoutesReachTheirClasses)
{
    ProbeObject* zone = Add("Zone", MessageIds::kActivationZone, 15, 910);
    ProbeObject* exitBox = Add("Exit", MessageIds::kLevelExitTrigger, 15, 911);
    ProbeObject* slope = Add("Slope", MessageIds::kPathSlopeStart, 14, 1032);
    EXPECT_TRUE(Route(60525, "Zone"));
    EXPECT_TRUE(Route(60526, "Zone"));
    EXPECT_TRUE(Route(60575, "Exit"));
    EXPECT_TRUE(Route(60565, "Exit 1 2 3 500"));
    EXPECT_TRUE(Route(11644, "Slope 1 2 3 500"));
    // Newest first: 60525 was posted before 60526 and sits in the higher slot.
    EXPECT_EQ(Ids(*zone), (std::vector<int32_t>{60526, 60525}));
    EXPECT_EQ(Ids(*exitBox), (std::vector<int32_t>{60565, 60575}));
    EXPECT_EQ(Ids(*slope), std::vector<int32_t>{11644});
}

TEST_F(MessageRouterTest, UnroutedIdsAreRefused)
{
    // The text names a live object, so the id alone causes the refusal. The extreme values check
    // that range arithmetic on ids copes with both ends of int32_t.
    for (int32_t id : {60568, 10363, 11645, 0, 1, 99999, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Route(id, "Curve1"));
    }
    EXPECT_EQ(Total(), 0u);
}

TEST_F(MessageRouterTest, FullAddresseeKeepsTheMessageInTheManager)
{
    // Sixteen messages that are not yet due fill every slot.
    for (int i = 0; i < 16; ++i)
        curve->PostMessageAt(11015, 1e9f, "filler");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Route(11005, "Curve1")) << "kept, not lost";
    EXPECT_FALSE(Route(11000, "Curve1")) << "no reset goes out either";
    // Two routes fail, yet the line is expected just once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Curve1] Run out of Message slots.\n");
    EXPECT_EQ(tree->Queue().Count() + hero->Queue().Count(), 0u);

    curve->ClearMessages();
    curve->PostMessageAt(11015, 1e9f, "filler");
    // One filler above and fourteen here make 15, leaving a single slot free.
    for (int i = 0; i < 14; ++i)
        curve->PostMessageAt(11015, 1e9f, "filler");
    EXPECT_FALSE(Route(11000, "Curve1")) << "one slot left: the reset and the on id need two";
    // Still 15: the base route must not use the last slot for half of its pair.
    EXPECT_EQ(curve->Queue().Count(), 15u);
}

TEST_F(MessageRouterTest, AMessageItsAddresseeForwardsBackIsDroppedNotBouncedForever)
{
    // The router finds the addressee by name whatever its class: a lever does not
    // handle a path curve's id and forwards it straight back.
    ProbeObject* lever = Add("Lever1", MessageIds::kSwitchLever, 18, 1090);
    lever->SetManager(&manager);
    // Posted to the manager's queue instead of routed directly, because the return trip goes
    // through that queue.
    manager.PostMessageAt(11005, 0.0f, "Lever1");
    manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(Ids(*lever), std::vector<int32_t>{11005});
    // Id 11005 lies outside the lever's block, so the probe classes it as foreign and forwards it.
    lever->ProcessMessages(fake.gameClock);  // forwards it back
    EXPECT_EQ(manager.Queue().Count(), 1u);
    testing::internal::CaptureStderr();
    // The second pass must recognise the returned message and drop it; otherwise manager and lever
    // would pass it back and forth every frame.
    manager.ProcessMessages(fake.gameClock);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.Queue().Count(), 0u);
    EXPECT_EQ(lever->Queue().Count(), 0u);
    EXPECT_NE(log.find("came back from its addressee"), std::string::npos) << log;
}

TEST_F(MessageRouterTest, AnUndeliverableMessageIsRetriedThenDroppedSoItHoldsNoSlotForever)
{
    // Two ways to be undeliverable: a routed id with an unknown name, and an unrouted id with a
    // known name.
    manager.PostMessageAt(11005, 0.0f, "Nobody");
    manager.PostMessageAt(77777, 0.0f, "Curve1");
    // Counting from 1 makes one pass fewer than the limit, so the pass after the loop is the last
    // attempt.
    for (int frame = 1; frame < GameObjectManager::kMaxRouteAttempts; ++frame)
        manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(manager.Queue().Count(), 2u) << "still offered every frame";

    testing::internal::CaptureStderr();
    manager.ProcessMessages(fake.gameClock);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.Queue().Count(), 0u);
    EXPECT_NE(log.find("message 11005 \"Nobody\" found no addressee"), std::string::npos) << log;
    EXPECT_NE(log.find("message 77777 \"Curve1\""), std::string::npos) << log;

    // A slot freed that way starts afresh for the next message.
    manager.PostMessageAt(11005, 0.0f, "Nobody");
    manager.ProcessMessages(fake.gameClock);
    // Had the slot kept its old count of attempts, this first pass would already have dropped the
    // new message.
    EXPECT_EQ(manager.Queue().Count(), 1u);
}

TEST_F(MessageRouterTest, AMessageKeptForAWhileIsDeliveredWhenItsAddresseeHasRoom)
{
    for (int i = 0; i < 16; ++i)
        curve->PostMessageAt(11015, 0.0f, "filler");  // consumed at its next walk
    testing::internal::CaptureStderr();
    manager.PostMessageAt(11005, 0.0f, "Curve1");
    // The curve's queue is full, so this attempt fails and the message stays with the manager.
    manager.ProcessMessages(fake.gameClock);
    // The text is not needed, but the call ends the capture and restores stderr.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.Queue().Count(), 1u);

    // The curve walks first and frees its slots; with the two calls swapped, the manager would
    // find the queue full again.
    curve->ProcessMessages(fake.gameClock);
    manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(manager.Queue().Count(), 0u);
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11005});
}
