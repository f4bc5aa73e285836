// The hero as the level's objects reach it: through the manager, as the hero it
// holds, and never once the hero has been removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/ProbeObjects.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/PieceCore.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"
#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"

namespace {

constexpr int32_t kStraight = 1015;

// The manager's key of the listed object, 0 when it is not listed.
int32_t KeyOf(const GameObjectManager& manager, const GameObject* object)
{
    for (size_t i = 0; i < manager.ObjectCount(); ++i)
        if (manager.ObjectAt(i) == object)
            return manager.KeyAt(i);
    return 0;
}

// A level whose hero stands inside an armed exit, a help box and a checkpoint, on a
// path tile: every one of them has reached the hero before it goes.
class HeroRemoval : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.Add(std::make_unique<ProbeFloor>(), kStraight);
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    wumpets_to_free = 1",
            "record Hero {\n    name = \"H\"\n}\n"
            "record PathStraight {\n    name = \"Tile\"\n}\n"
            "record LevelExitTrigger {\n    name = \"Exit\"\n    state = 15112\n    width = 4\n    height = 2\n"
            "    depth = 4\n}\n"
            "record HelpMessageTrigger {\n    name = \"Help\"\n    kind = 1\n    state = 15022\n    size_x = 4\n"
            "    size_y = 4\n    size_z = 4\n    help_text = \"Hello\"\n}\n"
            "record Checkpoint {\n    name = \"Stone\"\n    kind = 1\n    state = 15082\n    size_x = 4\n"
            "    size_y = 4\n    size_z = 4\n}\n")));
        hero = harness.Find<Hero>("SuperWumpet");
        exit = harness.Find<LevelExitTrigger>("Exit");
        help = harness.Find<HelpMessageTrigger>("Help");
        checkpoint = harness.Find<Checkpoint>("Stone");
        tile = harness.Find<PathStraight>("Tile");
        ASSERT_TRUE(hero && exit && help && checkpoint && tile);
        hero->SetPosition(0.0f, 0.0f, 0.0f);
        harness.Frames(3);
    }

    void RemoveHero()
    {
        harness.manager.RemoveObject(KeyOf(harness.manager, hero), harness.Services());
        hero = nullptr;
    }

    ObjectHarness harness;
    Hero* hero = nullptr;
    LevelExitTrigger* exit = nullptr;
    HelpMessageTrigger* help = nullptr;
    Checkpoint* checkpoint = nullptr;
    PathStraight* tile = nullptr;
};

TEST_F(HeroRemoval, TheObjectsReachTheHeroTheManagerHolds)
{
    const LevelHero* expected = hero;
    EXPECT_EQ(harness.manager.FindHero(), expected);
    EXPECT_EQ(exit->GetHero(), expected);
    EXPECT_EQ(tile->GetHero(), expected);
    EXPECT_TRUE(exit->IsInside()) << "the exit asked the hero standing in it";
}

// Each object that held the hero is driven again, its collision with a hero position
// included, after the hero is gone: it must do nothing (under the sanitizer, a call to
// the removed hero fails the run).
TEST_F(HeroRemoval, ObjectsStillRunningAfterTheHeroIsRemovedLeaveItAlone)
{
    // Step out through the band and back in, so that the exit would ask again.
    hero->SetPosition(0.0f, 0.0f, 2.5f);
    harness.Frame();
    ASSERT_FALSE(exit->IsInside());
    RemoveHero();

    EXPECT_EQ(harness.manager.FindHero(), nullptr);
    GameObject* const objects[] = {exit, help, checkpoint, tile};
    for (GameObject* object : objects) {
        SCOPED_TRACE(object->GetName());
        Vector3 at(0.0f, 0.0f, 0.0f);
        object->Collide(at, harness.fake.sounds);
        EXPECT_EQ(static_cast<PieceCore*>(object)->GetHero(), nullptr);
    }
    harness.Frames(5);
    ASSERT_TRUE(harness.Post(MessageIds::kLevelExitTrigger + LevelExitTrigger::kDisableOffset, "Exit"));
    harness.Frames(2);
    EXPECT_FALSE(exit->IsInside()) << "no hero to ask, so no entry was counted";
    EXPECT_EQ(exit->State(), LevelExitTrigger::kDisabled) << "the exit still takes its messages";
}

// The name alone does not make the hero: an object called SuperWumpet that is none is
// not handed out, and a hero added later is found.
TEST(HeroLookup, OnlyTheHeroUnderItsNameIsHandedOut)
{
    ObjectHarness harness;
    auto impostor = std::make_unique<ProbeObject>(std::string(GameObjectManager::kHeroName),
                                                  MessageBlock(MessageIds::kPathStraight, 14, 16));
    ProbeObject* listed = harness.Add(std::move(impostor), kStraight);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(harness.manager.FindHero(), nullptr);

    harness.manager.RemoveObject(KeyOf(harness.manager, listed), harness.Services());
    auto real = std::make_unique<Hero>();
    real->SetName(Hero::kName);
    Hero* added = harness.Add(std::move(real), LevelTypeIds::kHero);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(harness.manager.FindHero(), static_cast<LevelHero*>(added));
}

}  // namespace
