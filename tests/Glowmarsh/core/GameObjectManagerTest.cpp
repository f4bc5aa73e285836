// The object list, the passes and the manager's own queue.
#include "Glowmarsh/core/GameObjectManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"

namespace {

constexpr int32_t kStraight = 1015;  // a path tile's level type id

class GameObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TORV_BOX_ANSWER", "no", 0); }

    // Adds a probe that writes to the shared journal and returns a pointer that owns nothing. It
    // does not call SetManager, so a test whose object has to forward messages must do that
    // itself.
    ProbeObject* Add(const std::string& name, int32_t typeId = kStraight)
    {
        auto object = std::make_unique<ProbeObject>(name, MessageBlock(MessageIds::kPathStraight, 14, 16), &journal);
        ProbeObject* raw = object.get();
        std::unique_ptr<GameObject> owned = std::move(object);
        EXPECT_GT(manager.AddObject(name, owned, typeId), 0);
        return raw;
    }
    // The name matters as much as the type id, because the manager finds its hero by this name.
    ProbeHero* AddHero()
    {
        auto hero = std::make_unique<ProbeHero>(&journal);
        ProbeHero* raw = hero.get();
        std::unique_ptr<GameObject> owned = std::move(hero);
        EXPECT_GT(manager.AddObject("SuperWumpet", owned, LevelTypeIds::kHero), 0);
        return raw;
    }
    // Runs a single pass. A game frame makes two, so tests that depend on frame logic call this
    // twice.
    void Pass() { manager.UpdateAll(fake.Services(), FakeServices::UnusedFrustum()); }

    // Declared before the manager and therefore destroyed after it, so objects deleted along with
    // the manager can still write their last entries.
    Journal journal;
    FakeServices fake;
    GameObjectManager manager;
};

}  // namespace

TEST_F(GameObjectManagerTest, AddObjectCountsKeysFromOneAndWritesTheTypeId)
{
    std::unique_ptr<GameObject> first = std::make_unique<ProbeObject>("A", MessageBlock(11420, 14, 16));
    // Taken before AddObject empties the unique_ptr; it stays valid because only the ownership
    // moves.
    GameObject* a = first.get();
    EXPECT_EQ(manager.AddObject("A", first, 1015), 1);
    EXPECT_EQ(first, nullptr) << "the manager owns it now";
    EXPECT_EQ(a->TypeId(), 1015);

    std::unique_ptr<GameObject> second = std::make_unique<ProbeObject>("B", MessageBlock(11420, 14, 16));
    EXPECT_EQ(manager.AddObject("B", second, 1501), 2);
    ASSERT_EQ(manager.ObjectCount(), 2u);
    EXPECT_EQ(manager.ObjectAt(0), a) << "in the order added";
}

TEST_F(GameObjectManagerTest, UnknownTypeOrNoObjectIsRefusedAndStaysWithTheCaller)
{
    // 1002 lies between accepted ids and 1504 directly after the last one, which shows that the
    // check goes by a list of ids and not by a range.
    for (int32_t typeId : {999, 0, -1, 1002, 1504}) {
        SCOPED_TRACE(typeId);
        std::unique_ptr<GameObject> object = std::make_unique<ProbeObject>("X", MessageBlock(11420, 14, 16));
        EXPECT_EQ(manager.AddObject("X", object, typeId), 0);
        // AddObject takes the pointer by reference and moves from it only on success, so a refused
        // object is neither deleted nor lost.
        EXPECT_NE(object, nullptr);
    }
    std::unique_ptr<GameObject> none;
    EXPECT_EQ(manager.AddObject("None", none, 1015), 0);
    EXPECT_EQ(manager.ObjectCount(), 0u);
}

TEST_F(GameObjectManagerTest, EveryAcceptedTypeIsListed)
{
    const int32_t accepted[] = {900,  902,  903,  907,  908,  909,  910,  911,  920,  951,  952,  953,  954,
                                955,  1001, 1003, 1004, 1005, 1007, 1009, 1010, 1015, 1020, 1022, 1023, 1024,
                                1025, 1027, 1028, 1032, 1033, 1034, 1035, 1036, 1041, 1042, 1044, 1045, 1049,
                                1050, 1051, 1052, 1058, 1059, 1060, 1061, 1071, 1072, 1073, 1075, 1077, 1080,
                                1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1100, 1101, 1103, 1150, 1170,
                                1190, 1210, 1230, 1250, 1270, 1290, 1350, 1370, 1390, 1410, 1430, 1450, 1470,
                                1490, 1500, 1501, 1502, 1503};
    // Guards the table itself: a row dropped by mistake would otherwise pass unnoticed.
    EXPECT_EQ(std::size(accepted), 83u);
    int32_t key = 0;
    for (int32_t typeId : accepted) {
        SCOPED_TRACE(typeId);
        std::unique_ptr<GameObject> object = std::make_unique<ProbeObject>("X", MessageBlock(11420, 14, 16));
        // Keys must rise by exactly one per object. The objects all share the name "X", so a
        // duplicate name is no reason to refuse.
        EXPECT_EQ(manager.AddObject("X", object, typeId), ++key);
    }
}

TEST_F(GameObjectManagerTest, FindObjectIgnoresLetterCaseAndTakesTheFirstMatch)
{
    EXPECT_EQ(manager.FindObject("SuperWumpet"), nullptr) << "empty list";
    // The two names differ only in letter case, so a search for "GATE" fits both and the order of
    // adding decides.
    ProbeObject* first = Add("Gate");
    Add("gate");
    ProbeHero* hero = AddHero();
    EXPECT_EQ(manager.FindObject("GATE"), first);
    EXPECT_EQ(manager.FindObject("superwumpet"), hero);
    // The whole name has to match; a prefix is not enough, and an empty name finds nothing.
    EXPECT_EQ(manager.FindObject("Gat"), nullptr);
    EXPECT_EQ(manager.FindObject(""), nullptr);
}

TEST_F(GameObjectManagerTest, RemoveAllUnloadsThenDeletesEachObjectInOrder)
{
    Add("A");
    Add("B");
    manager.RemoveAll(fake.Services());
    EXPECT_EQ(manager.ObjectCount(), 0u);
    // Each object is unloaded and deleted before the next is touched, rather than all being
    // unloaded first.
    const Journal expected = {"A:Unload", "A:Deleted", "B:Unload", "B:Deleted"};
    EXPECT_EQ(journal, expected);

    // Keys are never handed out twice.
    std::unique_ptr<GameObject> object = std::make_unique<ProbeObject>("C", MessageBlock(11420, 14, 16));
    EXPECT_EQ(manager.AddObject("C", object, 1015), 3);
}

TEST_F(GameObjectManagerTest, EachObjectUpdatesRendersAndProcessesBeforeTheNext)
{
    ProbeObject* a = Add("A");
    Add("B");
    // Offset 14 is this block's move-to. Message handling leaves no journal entry, so the handled
    // count at the end is what shows that the message was processed during the pass.
    a->PostMessageAt(MessageIds::kPathStraight + 14, 0.0f, "A 1 2 3 0");  // handled in A's turn
    Pass();
    // A finishes its whole turn before B starts, so B already meets A's new state within the same
    // pass.
    const Journal expected = {"A:Update", "A:Render", "B:Update", "B:Render"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(a->handled.size(), 1u);
}

TEST_F(GameObjectManagerTest, TwoPassesAFrameRunTheLogicOnceAndMessagesTwice)
{
    ProbeObject* a = Add("A");
    for (int frame = 0; frame < 5; ++frame) {
        // Posting before each pass separates the two rhythms. Five frames of two passes give 10
        // updates, 10 renders and 10 handled messages, but only 5 logic runs, so work done per
        // update call would run at double speed.
        a->PostMessageAt(MessageIds::kPathStraight + 15, 0.0f, "");  // consumed at once
        Pass();
        a->PostMessageAt(MessageIds::kPathStraight + 15, 0.0f, "");
        Pass();
    }
    EXPECT_EQ(a->updateCalls, 10);
    EXPECT_EQ(a->renderCalls, 10);
    EXPECT_EQ(a->logicRuns, 5);
    EXPECT_EQ(a->handled.size(), 10u);
}

TEST_F(GameObjectManagerTest, TheHeroIsLookedUpOnceAtTheFirstPass)
{
    // This pass uses up the lookup although there is no hero to find. A level therefore has to add
    // its hero before its first UpdateAll, or the manager keeps a null hero.
    Pass();
    EXPECT_EQ(manager.Hero(), nullptr);
    AddHero();
    Pass();
    EXPECT_EQ(manager.Hero(), nullptr) << "the lookup is done";

    // A second manager is needed because the first one no longer looks.
    GameObjectManager fresh;
    auto hero = std::make_unique<ProbeHero>();
    GameObject* raw = hero.get();
    std::unique_ptr<GameObject> owned = std::move(hero);
    fresh.AddObject("superWUMPET", owned, LevelTypeIds::kHero);
    fresh.UpdateAll(fake.Services(), FakeServices::UnusedFrustum());
    EXPECT_EQ(fresh.Hero(), raw);
    fresh.RemoveAll(fake.Services());
    EXPECT_EQ(fresh.Hero(), nullptr) << "no pointer to a deleted hero is kept";
}

TEST_F(GameObjectManagerTest, CollisionPassWithoutAHeroDoesNothing)
{
    ProbeObject* wall = Add("Wall");
    Pass();
    manager.CollisionPass(fake.sounds);
    // Without a hero the pass does not even ask the objects.
    EXPECT_EQ(wall->collideCalls, 0);
}

TEST_F(GameObjectManagerTest, CollisionPassMovesTheHeroAsTheObjectsSay)
{
    struct Case {
        const char* what;
        bool enabled;
        bool supports;
        bool heroPaused;
        Vector3 expected;
        bool onSurface;
        bool gravity;
        int collideCalls;
    };
    // The hero stands at (1, 2, 3); the wall pushes by (1, 1, 1), then the floor by (0, 5, 0).
    const Case cases[] = {
        {"supported: x, y and z written", true, true, false, {2, 8, 4}, true, true, 1},
        {"not supported: y kept", true, false, false, {2, 2, 4}, false, true, 1},
        {"hero paused: nothing collides", true, true, true, {1, 2, 3}, false, true, 0},
        {"collision off: calls made, hero stays", false, true, false, {1, 2, 3}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own manager, since the hero lookup happens once and the objects of
        // one row must not push in the next.
        GameObjectManager local;
        // Adds a probe with a fixed push to the local manager. The order of the calls is the order
        // in which the objects are asked.
        auto makeProbe = [&](const char* name, Vector3 push, bool supports) {
            auto probe = std::make_unique<ProbeObject>(name, MessageBlock(11420, 14, 16));
            probe->push = push;
            probe->supports = supports;
            ProbeObject* raw = probe.get();
            std::unique_ptr<GameObject> owned = std::move(probe);
            local.AddObject(name, owned, kStraight);
            return raw;
        };
        ProbeObject* wall = makeProbe("Wall", {1, 1, 1}, false);
        auto hero = std::make_unique<ProbeHero>();
        ProbeHero* h = hero.get();
        h->SetPosition(1, 2, 3);
        h->SetPaused(c.heroPaused);
        std::unique_ptr<GameObject> owned = std::move(hero);
        local.AddObject("SuperWumpet", owned, LevelTypeIds::kHero);
        // Added after the hero, so the list runs wall, hero, floor and the pass has to go on past
        // the hero's own entry.
        makeProbe("Floor", {0, 5, 0}, c.supports);
        local.SetCollisionEnabled(c.enabled);
        // Required before CollisionPass: the first update pass is where the manager finds its
        // hero, and without one the collision pass would do nothing.
        local.UpdateAll(fake.Services(), FakeServices::UnusedFrustum());

        local.CollisionPass(fake.sounds);
        EXPECT_EQ(h->Position().x, c.expected.x);
        EXPECT_EQ(h->Position().y, c.expected.y);
        EXPECT_EQ(h->Position().z, c.expected.z);
        EXPECT_EQ(h->onSurface, c.onSurface);
        EXPECT_EQ(h->gravity, c.gravity);
        EXPECT_EQ(wall->collideCalls, c.collideCalls);
        EXPECT_EQ(h->collideCalls, c.collideCalls) << "the hero is one of the objects";
        // When collision is applied, the new x and z are also written to the hero's movement, so
        // the two stay in step. The other rows make no claim about them.
        if (c.enabled && !c.heroPaused) {
            EXPECT_EQ(h->movement.x, c.expected.x);
            EXPECT_EQ(h->movement.z, c.expected.z);
        }
        if (!c.enabled) {
            EXPECT_EQ(h->movement.y, 2.0f) << "the hero's height becomes its movement height";
        }
    }
}

TEST_F(GameObjectManagerTest, MapPassDrawsOnlyWhileTheMapIsEnabled)
{
    ProbeObject* a = Add("A");
    // A value the pass would overwrite with the map's scale, so a write while the map is disabled
    // would show.
    a->SetMapScale(-1.0f);
    manager.MapPass(fake.textures, fake.input, fake.cameras);
    EXPECT_EQ(a->mapDraws, 0);
    EXPECT_EQ(a->MapScale(), -1.0f) << "fields untouched";

    manager.SetMapEnabled(true);
    // Map() gives access to the manager's own view settings, and the next MapPass hands the scale
    // on to the object before it draws.
    manager.Map().scale = 22.0f;
    manager.MapPass(fake.textures, fake.input, fake.cameras);
    EXPECT_EQ(a->mapDraws, 1);
    EXPECT_EQ(a->MapScale(), 22.0f);
    EXPECT_FLOAT_EQ(a->MapColour().r, 0.42f);
    EXPECT_FLOAT_EQ(a->MapColour().g, 0.266f);
    EXPECT_EQ(a->MapColour().b, 0.0f);
    EXPECT_EQ(a->MapColour().a, 1.0f);
}

TEST_F(GameObjectManagerTest, MapViewDefaults)
{
    EXPECT_EQ(manager.Map().scale, 15.0f);
    EXPECT_EQ(manager.Map().offset.x, 0.0f);
    EXPECT_EQ(manager.Map().offset.y, -0.5f);
    EXPECT_EQ(manager.Map().offset.z, 0.5f);
    EXPECT_EQ(manager.Map().angle, 0.0f);
    // A new manager collides at once but draws no map until SetMapEnabled is called.
    EXPECT_TRUE(manager.IsCollisionEnabled());
    EXPECT_FALSE(manager.IsMapEnabled());
}

// Bonus seconds go to every object through its AddSeconds hook, whatever its type id;
// the classes with a countdown (prison cages, bombs) are the ones that act on them.
TEST_F(GameObjectManagerTest, CountdownSecondsGoToEveryObjectsHook)
{
    ProbeObject* prison = Add("Cage", LevelTypeIds::kPrison);
    ProbeObject* bomb = Add("Bomb", LevelTypeIds::kBlackPowderBomb);
    ProbeObject* other = Add("Tile");
    // The manager does not filter by type, so a class without a countdown receives the call too
    // and must be able to ignore it.
    manager.AddCountdownSeconds(15);
    EXPECT_EQ(prison->addedSeconds, 15);
    EXPECT_EQ(bomb->addedSeconds, 15);
    EXPECT_EQ(other->addedSeconds, 15);
}

TEST_F(GameObjectManagerTest, QueueRefusesThe257thWithOneBox)
{
    // Fills all 256 slots. Although the messages are due at once, they stay, because nothing here
    // calls ProcessMessages.
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(manager.PostMessageAt(MessageIds::kPathCurve + 5, 0.0f, "Nobody"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.PostMessageAt(MessageIds::kPathCurve + 5, 0.0f, "Nobody"));
    EXPECT_FALSE(manager.PostMessageAt(MessageIds::kPathCurve + 5, 0.0f, "Nobody"));
    // The exact comparison proves that two refusals in a row report only once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GameObjectManager] Run out of Message slots.\n");
    manager.ClearMessages();
    EXPECT_EQ(manager.Queue().Count(), 0u);
}

TEST_F(GameObjectManagerTest, AForwardingObjectKeepsWhatAFullManagerRefuses)
{
    ProbeObject* a = Add("A");
    // Gives the object its way to the manager, which this fixture's Add leaves out.
    a->SetManager(&manager);
    // The far due time keeps these messages from being due, so they simply occupy every slot.
    for (int i = 0; i < 256; ++i)
        manager.PostMessageAt(MessageIds::kPathCurve + 5, 1e9f, "later");
    // The id comes from kPathCurve instead of the object's own kPathStraight block and the text
    // names "B", so A has to pass the message on.
    a->PostMessageAt(MessageIds::kPathCurve + 5, 0.0f, "B");
    testing::internal::CaptureStderr();
    a->ProcessMessages(fake.gameClock);
    testing::internal::GetCapturedStderr();
    // The object lets go of a message only once the manager has accepted it; dropping it earlier
    // would lose it whenever the manager is full.
    EXPECT_EQ(a->Queue().Count(), 1u) << "offered again at the next call";
    manager.ClearMessages();
    a->ProcessMessages(fake.gameClock);
    EXPECT_EQ(a->Queue().Count(), 0u);
    // After room is made, the retry moves the message across: gone from the object's queue and
    // present once in the manager's.
    EXPECT_EQ(manager.Queue().Count(), 1u);
}
