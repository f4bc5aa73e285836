// The manager's router: which object each message id reaches, and what happens to the
// messages it cannot deliver.
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageRoutes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"

namespace {

// Tests the manager's router with three probe objects that the manager owns and the fixture
// watches through raw pointers. Many tests call the manager's HandleMessage directly and read its
// result: true means settled, by delivery or by a deliberate drop, and false means the manager is
// to keep the message. Delivery puts the message in the addressee's queue, where Ids reads it; the
// addressee acts on it only at its own ProcessMessages. The tests of retries and bounces go
// through the manager's queue instead, so that a kept message is offered again at the next walk.
class MessageRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TORV_BOX_ANSWER", "no", 0);
        curve = Add("Curve1", MessageIds::kPathCurve, 14, 1001);
        tree = Add("Tree1", MessageIds::kSceneryTree, 16, 1503);
        hero = Add("SuperWumpet", MessageIds::kHero, 83, LevelTypeIds::kHero);
    }

    // Hands a new probe to the manager and returns a plain pointer to it. The pointer is good as
    // long as the manager keeps the object, and must not be deleted here. moveTo is an offset from
    // base, and the block's third argument lies two above it: 14 and 16 for the curve, in line
    // with the table's first-token ids 11014 to 11016.
    ProbeObject* Add(const std::string& name, int32_t base, int32_t moveTo, int32_t typeId)
    {
        auto object = std::make_unique<ProbeObject>(name, MessageBlock(base, moveTo, moveTo + 2));
        // Read before the move below, which leaves object null. The move also converts to the base
        // type's unique_ptr that AddObject takes by reference.
        ProbeObject* raw = object.get();
        std::unique_ptr<GameObject> owned = std::move(object);
        manager.AddObject(name, owned, typeId);
        return raw;
    }
    bool Route(int32_t id, const std::string& text)
    {
        return manager.HandleMessage(GameMessage::Make(id, 0.0f, text));
    }
    // The ids in an object's queue, slot 0 upwards.
    static std::vector<int32_t> Ids(const GameObject& object)
    {
        // Slots are read in the order a walk handles them, so of two posts into an empty queue the
        // later comes first: 60525 and then 60526 reads {60526, 60525}.
        std::vector<int32_t> ids;
        for (size_t slot = 0; slot < GameObject::kQueueSlots; ++slot)
            if (object.Queue().Slot(slot).inUse)
                ids.push_back(object.Queue().Slot(slot).id);
        return ids;
    }
    size_t Total() const { return curve->Queue().Count() + tree->Queue().Count() + hero->Queue().Count(); }

    FakeServices fake;
    GameObjectManager manager;
    ProbeObject* curve = nullptr;
    ProbeObject* tree = nullptr;
    ProbeObject* hero = nullptr;
};

using Kind = MessageRoutes::Kind;

}  // namespace

// Looks up single ids without a manager. Several lie where a block changes kind or has a hole:
// 11644 and 11646 go by the first token while 11645 between them is refused, and 15240 still takes
// the whole text where 15241 takes the first token. Refused and broadcast ids carry an empty class
// name.
TEST(MessageRoutes, TableRowsByKind)
{
    struct Case {
        int32_t id;
        Kind kind;
        const char* className;
    };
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
        {15231, Kind::WholeText, "JumpPlatformRectangle"},
        {15240, Kind::WholeText, "JumpPlatformRectangle"},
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
    // The flag decides what happens when no object bears the name: it is set for the tree's 45201,
    // whose message is dropped, and not for the spike's 45185, whose message is kept.
    EXPECT_TRUE(MessageRoutes::Find(45201).dropWhenMissing);
    EXPECT_FALSE(MessageRoutes::Find(45185).dropWhenMissing);
}

TEST_F(MessageRouterTest, BroadcastsReachEveryObjectEvenAnEmptyList)
{
    for (int32_t id : {MessageIds::kReset, MessageIds::kBroadcast}) {
        SCOPED_TRACE(id);
        // The text starts with a name, yet a broadcast looks nobody up: each object gets the whole
        // text unchanged.
        EXPECT_TRUE(Route(id, "Bomb1 1.0 2.0 3.0 4.0 5.0"));
        for (ProbeObject* object : {curve, tree, hero}) {
            ASSERT_EQ(Ids(*object), std::vector<int32_t>{id});
            EXPECT_EQ(object->Queue().Slot(15).Text(), "Bomb1 1.0 2.0 3.0 4.0 5.0");
            object->ClearMessages();
        }
    }
    GameObjectManager empty;
    // There is nobody to reach, yet the broadcast counts as settled; with false the manager would
    // keep it and try again.
    EXPECT_TRUE(empty.HandleMessage(GameMessage::Make(MessageIds::kReset, 0.0f, "")));
}

TEST_F(MessageRouterTest, WholeTextIdReachesTheNamedObjectAndSetsItsManager)
{
    // Adding an object does not set its manager; the first delivery does, and only then can the
    // object forward an id that is not its own.
    EXPECT_EQ(curve->Manager(), nullptr);
    // The text is in lower case and the object is called Curve1, so names match without regard to
    // case.
    EXPECT_TRUE(Route(11005, "curve1"));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11005});
    EXPECT_EQ(curve->Manager(), &manager);
    EXPECT_EQ(Total(), 1u);
}

TEST_F(MessageRouterTest, FirstTokenIdReachesTheObjectNamedFirst)
{
    EXPECT_TRUE(Route(11014, "Curve1 1 2 3 400"));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11014});
    EXPECT_FALSE(Route(11005, "Curve1 1 2 3 400")) << "no object bears the whole text";
    EXPECT_FALSE(Route(11014, " ,\t")) << "no token";
    EXPECT_EQ(Total(), 1u);
}

// Besides the addressee's own message, a base id sends the reset id 10000 to every object, the
// addressee included. The on id has to be posted before the reset: posts fill from slot 15 down
// and the walk goes up, so the earlier post is handled later. Posted the other way round, the
// reset would have the last word.
TEST_F(MessageRouterTest, BaseIdResetsEveryObjectAndTurnsTheAddresseeOn)
{
    EXPECT_TRUE(Route(11000, "Curve1"));
    EXPECT_EQ(Ids(*tree), std::vector<int32_t>{10000});
    EXPECT_EQ(Ids(*hero), std::vector<int32_t>{10000});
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
    // Far in the future, these two hold slots 15 and 14, so the on id takes 13 and the reset 12.
    // Their order stays the same, and the walk handles only those two.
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
        // The name is looked up before any reset goes out. Otherwise a misspelt name would reset
        // all the objects and turn none of them on.
        EXPECT_FALSE(Route(base, "Nobody"));
        EXPECT_EQ(Total(), 0u) << "not even the hero's base floods the queues";
    }
    EXPECT_TRUE(Route(MessageIds::kHero, "SuperWumpet"));
    EXPECT_EQ(Ids(*hero), (std::vector<int32_t>{10000, 10300}));
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{10000});
}

TEST_F(MessageRouterTest, SceneryTreeDropsWhatOtherPropsKeep)
{
    // Both texts name nobody, so the id alone decides: 45205 lies in the tree's range and 45185 in
    // the spike's. True lets the manager forget the message, false has it offered again.
    EXPECT_TRUE(Route(45205, "Missing")) << "dropped";
    EXPECT_FALSE(Route(45185, "Missing")) << "kept";
    EXPECT_TRUE(Route(45205, "Tree1"));
    EXPECT_EQ(Ids(*tree), std::vector<int32_t>{45205});
}

TEST_F(MessageRouterTest, CheckpointMoveAndTurnTryTheWholeTextThenTheFirstToken)
{
    // One name holds a space, and its first token is the other object's name, so the order of the
    // two lookups shows in who gets the message.
    ProbeObject* odd = Add("Check 1", MessageIds::kCheckpoint, 15, 908);
    ProbeObject* check = Add("Check", MessageIds::kCheckpoint, 15, 908);
    EXPECT_TRUE(Route(60415, "Check 1"));
    EXPECT_EQ(Ids(*odd), std::vector<int32_t>{60415});
    // No object bears this whole text, so the first token decides. The single entry below also
    // shows that the earlier message did not go to Check.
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
    // 60565 tries the whole text, finds nobody called that and falls back to the first token,
    // Exit; 60575 above goes by the whole text only.
    EXPECT_TRUE(Route(60565, "Exit 1 2 3 500"));
    EXPECT_TRUE(Route(11644, "Slope 1 2 3 500"));
    EXPECT_EQ(Ids(*zone), (std::vector<int32_t>{60526, 60525}));
    EXPECT_EQ(Ids(*exitBox), (std::vector<int32_t>{60565, 60575}));
    EXPECT_EQ(Ids(*slope), std::vector<int32_t>{11644});
}

TEST_F(MessageRouterTest, UnroutedIdsAreRefused)
{
    // The text names an existing object, so the id alone causes the refusal. The list mixes holes
    // inside a block (10363, 11645, 60568), ids outside the table and both limits of int32_t.
    for (int32_t id : {60568, 10363, 11645, 0, 1, 99999, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Route(id, "Curve1"));
    }
    EXPECT_EQ(Total(), 0u);
}

TEST_F(MessageRouterTest, FullAddresseeKeepsTheMessageInTheManager)
{
    for (int i = 0; i < 16; ++i)
        curve->PostMessageAt(11015, 1e9f, "filler");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Route(11005, "Curve1")) << "kept, not lost";
    // A base id that cannot be delivered must not reset the others: it is kept and offered again,
    // and each further try would send the resets anew.
    EXPECT_FALSE(Route(11000, "Curve1")) << "no reset goes out either";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Curve1] Run out of Message slots.\n");
    EXPECT_EQ(tree->Queue().Count() + hero->Queue().Count(), 0u);

    curve->ClearMessages();
    curve->PostMessageAt(11015, 1e9f, "filler");
    // These 14 and the one above make 15 fillers. The count stays at 15 after the refusal, so
    // neither message of the pair went in alone; half a pair would leave the object reset but not
    // on, or on without its reset.
    for (int i = 0; i < 14; ++i)
        curve->PostMessageAt(11015, 1e9f, "filler");
    EXPECT_FALSE(Route(11000, "Curve1")) << "one slot left: the reset and the on id need two";
    EXPECT_EQ(curve->Queue().Count(), 15u);
}

TEST_F(MessageRouterTest, AMessageItsAddresseeForwardsBackIsDroppedNotBouncedForever)
{
    // The router finds the addressee by name whatever its class: a lever does not
    // handle a path curve's id and forwards it straight back.
    ProbeObject* lever = Add("Lever1", MessageIds::kSwitchLever, 18, 1090);
    lever->SetManager(&manager);
    // Posted to the manager, not routed directly, because the round trip takes three walks: the
    // manager's, the lever's and the manager's again, the first two each moving the message one
    // queue on.
    manager.PostMessageAt(11005, 0.0f, "Lever1");
    manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(Ids(*lever), std::vector<int32_t>{11005});
    lever->ProcessMessages(fake.gameClock);  // forwards it back
    EXPECT_EQ(manager.Queue().Count(), 1u);
    testing::internal::CaptureStderr();
    // The name still finds the lever, so a plain second delivery would start the round again
    // without end. Instead the message leaves both queues and a log line reports it.
    manager.ProcessMessages(fake.gameClock);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.Queue().Count(), 0u);
    EXPECT_EQ(lever->Queue().Count(), 0u);
    EXPECT_NE(log.find("came back from its addressee"), std::string::npos) << log;
}

TEST_F(MessageRouterTest, AnUndeliverableMessageIsRetriedThenDroppedSoItHoldsNoSlotForever)
{
    manager.PostMessageAt(11005, 0.0f, "Nobody");
    manager.PostMessageAt(77777, 0.0f, "Curve1");
    // Starting at 1 makes this one walk fewer than kMaxRouteAttempts, so both messages are still
    // held; the walk after the loop is the last attempt and drops them.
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
    // This is one failed attempt. If the old count stayed with the slot, the message would already
    // be at the limit and be dropped here.
    manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(manager.Queue().Count(), 1u);
}

TEST_F(MessageRouterTest, AMessageKeptForAWhileIsDeliveredWhenItsAddresseeHasRoom)
{
    for (int i = 0; i < 16; ++i)
        curve->PostMessageAt(11015, 0.0f, "filler");  // consumed at its next walk
    testing::internal::CaptureStderr();
    manager.PostMessageAt(11005, 0.0f, "Curve1");
    manager.ProcessMessages(fake.gameClock);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.Queue().Count(), 1u);

    // The order matters: the curve's walk consumes the fillers and frees its slots, then the
    // manager's walk offers the kept message again. The other way round, the second attempt would
    // fail too.
    curve->ProcessMessages(fake.gameClock);
    manager.ProcessMessages(fake.gameClock);
    EXPECT_EQ(manager.Queue().Count(), 0u);
    EXPECT_EQ(Ids(*curve), std::vector<int32_t>{11005});
}

// Every block of the router's table, transcribed by hand from the design's table in
// absolute ids: the first and last id of each range reach the class the right way.
TEST(MessageRoutes, EveryBlockRoutesItsEnds)
{
    // One block: its class, its base and the ends of its whole-text and first-token ranges, all
    // inclusive. A range of a single id repeats it, as 11194 for PathFourIntersection.
    struct Row {
        const char* className;
        int32_t base;  // 0: none
        int32_t wholeFirst, wholeLast, tokenFirst, tokenLast;
    };
    // Only the ends are looked up, so a hole or a change of kind inside a block does not show
    // here. Hero's row jumps from 10335 to 10367, and the ids between are mixed: 10336 goes by the
    // first token, 10345 by the whole text. TableRowsByKind samples such places.
    const Row rows[] = {
        {"Hero", 10300, 10301, 10335, 10367, 10395},
        {"GeneralWumpet", 10500, 10501, 10513, 10540, 10547},
        {"LackeyWumpet", 10550, 10551, 10563, 10590, 10597},
        {"YaamanWumpet", 10600, 10601, 10613, 10640, 10647},
        {"GreenWumpet", 10650, 10651, 10663, 10690, 10697},
        {"PathCurve", 11000, 11001, 11013, 11014, 11016},
        {"PathDecline", 11060, 11061, 11073, 11074, 11076},
        {"PathDeadEnd", 11090, 11091, 11103, 11104, 11106},
        {"PathBrokenEntry", 11120, 11121, 11133, 11134, 11136},
        {"PathFourIntersection", 11180, 11181, 11193, 11194, 11194},
        {"PathPlankBreak", 11240, 11241, 11254, 11255, 11257},
        {"Prison", 11270, 11271, 11286, 11287, 11289},
        {"PathStraight", 11420, 11421, 11433, 11434, 11436},
        {"PathTIntersection", 11570, 11571, 11583, 11584, 11586},
        {"PathSlopeStart", 11630, 11631, 11643, 11646, 11646},
        {"PathSlope", 11660, 11661, 11673, 11674, 11676},
        {"PathSlopeEnd", 11690, 11691, 11703, 11704, 11706},
        {"PathLevelStart", 11800, 11801, 11813, 11814, 11814},
        {"PathLevelEnd", 11820, 11821, 11833, 11834, 11836},
        {"BatAttack", 13000, 13001, 13025, 13026, 13028},
        {"BlackPowderBomb", 13050, 13051, 13079, 13080, 13082},
        {"CavernCrossbow", 13150, 13151, 13178, 13179, 13181},
        {"FireObstacle", 13200, 13201, 13233, 13234, 13236},
        {"RockDodgeSlope", 13550, 13551, 13569, 13570, 13570},
        {"RockStompObstacle", 13600, 13601, 13634, 13635, 13635},
        {"RotatingWalkway", 13650, 13651, 13672, 13673, 13675},
        {"SpikesObstacle", 13850, 13851, 13869, 13870, 13872},
        {"HoverFireObstacle", 13900, 13901, 13922, 13923, 13925},
        {"HoverHammerObstacle", 13930, 13931, 13945, 13946, 13948},
        {"HoverRockStompObstacle", 13950, 13951, 13965, 13968, 13970},
        {"HoverSpikesObstacle", 0, 13971, 13989, 13990, 13992},
        {"BrickBreakdown", 14000, 14001, 14015, 14016, 14018},
        {"HammerPuzzle", 14050, 14051, 14079, 14080, 14082},
        {"MovePuzzle", 14150, 14151, 14165, 14166, 14168},
        {"PairingGame", 14200, 14201, 14251, 14252, 14254},
        {"SequenceGame", 14300, 14301, 14315, 14316, 14318},
        {"Teleporter", 14450, 14451, 14465, 14466, 14468},
        {"SwitchLever", 15000, 15001, 15017, 15018, 15020},
        {"SwitchButton", 15050, 15051, 15067, 15068, 15070},
        {"HelpKiosk", 15100, 15101, 15115, 15116, 15118},
        {"JumpPlatformRound", 15150, 15151, 15165, 15166, 15168},
        {"JumpPlatformSquare", 15200, 15201, 15215, 15216, 15218},
        {"JumpPlatformRectangle", 15225, 15226, 15240, 15241, 15243},
        {"JumpPlatformFan", 15250, 15251, 15265, 15266, 15268},
        {"HealthPowerUp", 15300, 15301, 15315, 15316, 15318},
        {"TimePowerUp", 15450, 15451, 15465, 15466, 15468},
        {"PointsPowerUp", 15500, 15501, 15515, 15516, 15518},
        {"SceneryRockSmlEnd", 20000, 20001, 20015, 20016, 20018},
        {"SceneryRockSmlL", 20500, 20501, 20515, 20516, 20518},
        {"SceneryRockSmlDS", 21000, 21001, 21015, 21016, 21018},
        {"SceneryRockSmlSS", 21500, 21501, 21515, 21516, 21518},
        {"SceneryRockSmlCurve", 22000, 22001, 22015, 22016, 22018},
        {"SceneryRockSmlLCurve", 22500, 22501, 22515, 22516, 22518},
        {"SceneryRockSmlCurveInner", 23000, 23001, 23015, 23016, 23018},
        {"SceneryRockSmlLCurveInner", 23500, 23501, 23515, 23516, 23518},
        {"SceneryRockLrgEnd", 25000, 25001, 25015, 25016, 25018},
        {"SceneryRockLrgL", 25500, 25501, 25515, 25516, 25518},
        {"SceneryRockLrgDS", 26000, 26001, 26015, 26016, 26018},
        {"SceneryRockLrgSS", 26500, 26501, 26515, 26516, 26518},
        {"SceneryRockLrgCurve", 27000, 27001, 27015, 27016, 27018},
        {"SceneryRockLrgLCurve", 27500, 27501, 27515, 27516, 27518},
        {"SceneryRockLrgCurveInner", 28000, 28001, 28015, 28016, 28018},
        {"SceneryRockLrgLCurveInner", 28500, 28501, 28515, 28516, 28518},
        {"OapCap", 45000, 45001, 45015, 45016, 45018},
        {"OapCurve", 45020, 45021, 45035, 45036, 45038},
        {"OapEdging", 45040, 45041, 45055, 45056, 45058},
        {"OapEntry", 45060, 45061, 45075, 45076, 45078},
        {"OapMain", 45100, 45101, 45115, 45116, 45118},
        {"OapWiden", 45120, 45121, 45135, 45136, 45138},
        {"SceneryBench", 45140, 45141, 45155, 45156, 45158},
        {"SceneryBox", 45160, 45161, 45175, 45176, 45178},
        {"ScenerySpike", 45180, 45181, 45195, 45196, 45198},
        {"SceneryTree", 45200, 45201, 45215, 45216, 45218},
        {"BoomGate", 45220, 45221, 45235, 45236, 45238},
        {"MessageTrigger", 60000, 60001, 60026, 60045, 60047},
        {"HelpMessageTrigger", 60100, 60101, 60126, 60145, 60147},
        {"CineCamera", 60150, 60151, 60151, 60152, 60152},
        {"SoundTrigger", 60350, 60351, 60376, 60395, 60397},
        {"MessageBroadcaster", 60450, 60451, 60465, 60470, 60472},
        {"ActivationZone", 60500, 60501, 60513, 60515, 60517},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        if (row.base != 0) {
            EXPECT_EQ(MessageRoutes::Find(row.base).kind, Kind::Base);
        }
        for (int32_t id : {row.wholeFirst, row.wholeLast}) {
            EXPECT_EQ(MessageRoutes::Find(id).kind, Kind::WholeText) << id;
            EXPECT_EQ(MessageRoutes::Find(id).className, row.className) << id;
        }
        // HoverSpikes' base lies in HoverRockStomp's range; there it is the other's id.
        for (int32_t id : {row.tokenFirst, row.tokenLast}) {
            EXPECT_EQ(MessageRoutes::Find(id).kind, Kind::FirstToken) << id;
            // 13970 is the last first-token id in HoverRockStompObstacle's row. Its kind is
            // checked here, its class in TableRowsByKind.
            if (id != 13970) {
                EXPECT_EQ(MessageRoutes::Find(id).className, row.className) << id;
            }
        }
    }
    // The two blocks without a first-token range.
    EXPECT_EQ(MessageRoutes::Find(60400).kind, Kind::Base);
    // Ids such as 60415 here and 60565 in the next block try both ways, which a Row cannot
    // express, so only the base and one further id of each are checked.
    EXPECT_EQ(MessageRoutes::Find(60426).className, "Checkpoint");
    EXPECT_EQ(MessageRoutes::Find(60550).kind, Kind::Base);
    EXPECT_EQ(MessageRoutes::Find(60551).className, "LevelExitTrigger");
}
