// The straight tile in a level with the real hero, built from level texts by the game's
// own builders and run by the object harness: the walkway's walls, gems and their
// rewards, beetles, a tile gliding with the hero on it, the record's conversions, and
// levels without a hero.
#include "Glowmarsh/objects/paths/PathStraight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "PathFiles.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

// Runs straight tiles inside whole levels written as text and reads the outcome back from the
// tiles and the hero. A test joins Tile and HeroAt records into one string, and Load builds the
// level from it and looks the hero up by name. The test then holds keys, posts messages or calls a
// tile directly while the harness runs frames. SetUp writes the models first, since a level needs
// them when it loads. The hero pointer is null before Load and after loading a level without a
// Hero record.
class StraightScenario : public ::testing::Test {
protected:
    static constexpr int kForward = InputDevice::kActionForward;
    static constexpr int kRight = InputDevice::kActionTurnRight;
    static constexpr float kHeldHalf = 3.75f - 1.28925f;  // 2.46075

    // The defaults give a bare walkway: b1 = 10 means no beetles, b2 = 23 lies past the last
    // decoration and b3 = 0 asks for no end caps. A test that wants one of these passes its own
    // byte.
    static std::string Tile(const std::string& name, float x, float z, float heading, int b1 = 10, int b2 = 23,
                            int b3 = 0)
    {
        return "record PathStraight {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) + "\n    z = " +
               std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n    b1 = " + std::to_string(b1) +
               "\n    b2 = " + std::to_string(b2) + "\n    b3 = " + std::to_string(b3) + "\n}\n";
    }

    static std::string HeroAt(float x, float y, float z, float heading)
    {
        return "record Hero {\n    name = \"SuperWumpet\"\n    x = " + std::to_string(x) +
               "\n    y = " + std::to_string(y) + "\n    z = " + std::to_string(z) +
               "\n    heading = " + std::to_string(heading) + "\n}\n";
    }

    void SetUp() override { WritePathModels(folder); }
    bool Load(const std::string& records, int difficulty = 1)
    {
        // The C random sequence restarts before the level is built, so layouts drawn from
        // std::rand come out the same whichever tests ran before.
        std::srand(7);
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    difficulty = " + std::to_string(difficulty), records));
        hero = harness.Find<Hero>("SuperWumpet");
        return loaded;
    }
    PathStraight* TileNamed(const char* name) { return harness.Find<PathStraight>(name); }

    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

// Five tiles make one walkway through the origin, and the hero starts on the middle one facing a
// wall. It must be stopped there, then turn right and cross onto a neighbour, so walls left on the
// wrong axis for a heading would show.
TEST_F(StraightScenario, TheHeroCannotStepOffTheWalkwayAtEitherHeading)
{
    struct Case {
        float heading;
        const char* what;
    };
    for (const Case& c : {Case{0, "along z"}, Case{90, "along x"}, Case{180, "along z"}, Case{270, "along x"}}) {
        SCOPED_TRACE(c.what);
        ObjectHarness local;
        std::string records;
        // Centres at -25, -12.5, 0, 12.5 and 25: a tile is 12.5 long, so they meet edge to edge.
        for (int k = -2; k <= 2; ++k)
            records += c.heading == 0 || c.heading == 180 ? Tile("T" + std::to_string(k), 0, 12.5f * k, c.heading)
                                                          : Tile("T" + std::to_string(k), 12.5f * k, 0, c.heading);
        // Facing across the walkway (heading 270 faces +x, 0 faces -z).
        const float across = c.heading == 0 || c.heading == 180 ? 270.0f : 0.0f;
        ASSERT_TRUE(local.LoadLevel(ObjectHarness::LevelText("", records + HeroAt(0, 1, 0, across))));
        Hero* walker = local.Find<Hero>("SuperWumpet");
        ASSERT_NE(walker, nullptr);
        local.Frames(2);
        local.Hold(kForward);
        local.RunMs(2500);
        const Vector3 at = walker->GetPosition();
        // Distance towards the wall, positive for both facings: +x at 270 and -z at 0, hence the
        // minus.
        const float sideways = across == 270.0f ? at.x : -at.z;
        EXPECT_NEAR(sideways, kHeldHalf, 1e-3f) << "held 3.75 - 1.28925 from the centre line";
        EXPECT_NEAR(at.y, 0.0f, 0.01f) << "on the floor";
        EXPECT_TRUE(HeroProbe(*walker).Motion().onSurface);
        // Along the walkway it walks freely from tile to tile.
        local.Hold(kRight);
        // Forward is still held, so the hero keeps walking during the turn and for the 1500 ms
        // after it.
        local.RunMs(900);
        local.Release(kRight);
        local.RunMs(1500);
        const Vector3 along = walker->GetPosition();
        EXPECT_GT(std::abs(across == 270.0f ? along.z : along.x), 6.25f) << "onto the next tile";
        EXPECT_NEAR(along.y, 0.0f, 0.01f);
    }
}

// The expected reward is worked out from the gems themselves: the slots are copied before the
// walk, and one in use then but free afterwards counts as taken. The hero goes from z = 6 to
// beyond -5, along Road's centre line, and Next gives it floor to slow down on past Road's end at
// -6.25.
TEST_F(StraightScenario, WalkingThroughTheGemsGivesTheirPointsAndHealthWithPopUps)
{
    // Seeded; whichever pattern a tile lays out, it has gems on the centre line.
    ASSERT_TRUE(Load(Tile("Road", 0, 0, 0) + Tile("Next", 0, -12.5f, 0) + HeroAt(0, 0.5f, 6.0f, 0)));
    ASSERT_NE(hero, nullptr);
    const PathStraight* tiles[] = {TileNamed("Road"), TileNamed("Next")};
    hero->SetHealth(50, harness.Services());
    std::vector<std::vector<GemSlot>> before;
    for (const PathStraight* tile : tiles)
        before.push_back(tile->Gems().Slots());
    harness.Hold(kForward);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().z < -5.0f; }, 5000));
    harness.Release(kForward);
    bool popUp = false;
    // Called for its predicate as much as for the wait: the pop-ups are looked at on each check,
    // and popUp stays true once one is seen, even if it is over when the hero stops.
    harness.RunUntil([&] {
        for (size_t i = 0; i < InGameGUI::kPopups; ++i)
            popUp = popUp || HeroProbe(*hero).Hud().IsPopupActive(i);
        return std::abs(HeroProbe(*hero).Motion().speed) < 0.01f;
    }, 3000);
    // Points arrive a second after their pop-up, so a total read sooner could lack the last gems.
    harness.RunMs(1200);

    int32_t points = 0, centreLeft = 0;
    float health = 0.0f;
    for (size_t t = 0; t < 2; ++t)
        for (size_t i = 0; i < before[t].size(); ++i) {
            const GemSlot& was = before[t][i];
            const bool taken = was.inUse && !tiles[t]->Gems().Slots()[i].inUse;
            if (taken) {
                points += GemSet::PointsFor(was.kind);
                health += GemSet::HealthFor(was.kind, 1.0f);
            }
            // Next is left out: the hero may stop part way along it, so gems can rightly remain
            // there.
            if (t == 0 && was.inUse && std::abs(was.x) < 0.1f && !taken)
                ++centreLeft;
        }
    EXPECT_EQ(centreLeft, 0) << "every gem on the walked line is taken";
    EXPECT_GT(points, 0);
    EXPECT_EQ(hero->GetPoints(), points) << "credited a second after each pop-up";
    EXPECT_NEAR(static_cast<float>(hero->GetHealth()), std::min(50.0f + health, 100.0f), 1.0f);
    EXPECT_TRUE(popUp) << "a +10 or +20 pop-up";
}

// The reward table is checked without a level, then gems are taken by calling Collide with chosen
// positions. The real hero stands at x = 30, outside the tile's reach of 6.25, so it takes no gem
// by itself and its health shows just what the calls did.
TEST_F(StraightScenario, GemRewardsFollowTheDifficultyAndAJumpOverAGemStillTakesIt)
{
    struct Case {
        int difficulty;
        GemKind kind;
        float health;
        int32_t points;
    };
    const Case cases[] = {{1, GemKind::Triangle, 2.0f, 10}, {2, GemKind::Triangle, 1.0f, 10},
                          {3, GemKind::Triangle, 0.5f, 10}, {1, GemKind::Cube, 4.0f, 20},
                          {2, GemKind::Cube, 2.0f, 20},     {3, GemKind::Cube, 1.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(GemSet::HealthFor(c.kind, static_cast<float>(c.difficulty)), c.health);
        EXPECT_EQ(GemSet::PointsFor(c.kind), c.points);
    }
    EXPECT_EQ(GemSet::HealthFor(GemKind::Cube, 2.5f), 0.0f) << "only the three exact difficulties give health";

    ASSERT_TRUE(Load(Tile("Road", 0, 0, 0) + HeroAt(30, 0, 0, 0), 3));
    PathStraight* road = TileNamed("Road");
    harness.Frames(2);
    const GemSlot& first = road->Gems().Slots()[0];
    ASSERT_TRUE(first.inUse);
    hero->SetHealth(50, harness.Services());
    // 2.4 above the floor: inside the tile's box (up to 2.5), above the gem.
    Vector3 over(first.x, 2.4f, first.z);
    road->Collide(over, harness.fake.sounds);
    EXPECT_FALSE(road->Gems().Slots()[0].inUse);
    // The cast drops the fraction: at difficulty 3 a triangle's 0.5 leaves health at 50, while a
    // cube's 1 makes it 51.
    EXPECT_EQ(hero->GetHealth(), 50 + static_cast<int>(GemSet::HealthFor(first.kind, 3.0f)));
    Vector3 high(road->Gems().Slots()[1].x, 2.6f, road->Gems().Slots()[1].z);
    road->Collide(high, harness.fake.sounds);
    EXPECT_TRUE(road->Gems().Slots()[1].inUse) << "above the box: out of reach";
}

TEST_F(StraightScenario, ABeetleTouchedExplodesForGoodAndCostsTwentyFiveHealth)
{
    // b1 = 11 gives one beetle, and the hero starts far off so that it cannot set it off before
    // its health is noted.
    ASSERT_TRUE(Load(Tile("Bugs", 0, 0, 0, 11) + HeroAt(30, 0, 30, 0)));
    PathStraight* bugs = TileNamed("Bugs");
    ASSERT_EQ(bugs->GetBeetles().Count(), 1);
    harness.Frames(3);
    const int before = hero->GetHealth();
    // Stand the hero on the beetle.
    const Vector3 beetle = bugs->Position() + bugs->GetBeetles().At(0).at;
    hero->SetPosition(beetle.x, 0.0f, beetle.z);
    ASSERT_TRUE(harness.RunUntil([&] { return !bugs->GetBeetles().At(0).alive; }, 500));
    EXPECT_EQ(hero->GetHealth(), before - 25);
    EXPECT_TRUE(bugs->GetBeetles().At(0).exploding);
    int lastFrame = 0;
    // Waits for the explosion to end while checking that the frame has not gone back; an animation
    // that looped would fail here.
    ASSERT_TRUE(harness.RunUntil([&] {
        EXPECT_GE(bugs->GetBeetles().At(0).frame, lastFrame) << "frames only go forward";
        lastFrame = bugs->GetBeetles().At(0).frame;
        return !bugs->GetBeetles().At(0).exploding;
    }, 2000));
    EXPECT_EQ(bugs->GetBeetles().At(0).frame, 15) << "all 16 frames shown";
    // The hero still stands on the spot, so a dead beetle that went on hurting would take another
    // 25.
    harness.RunMs(1000);
    EXPECT_EQ(hero->GetHealth(), before - 25) << "a beetle explodes once";
    EXPECT_FALSE(bugs->GetBeetles().At(0).alive);
}

TEST_F(StraightScenario, AScriptedMoveGlidesTheTileAndTheHeroRidesOnIt)
{
    ASSERT_TRUE(Load(Tile("Lift", 0, 0, 0) + HeroAt(0, 0.5f, 0, 0)));
    PathStraight* lift = TileNamed("Lift");
    // The hero starts 0.5 up and must land first; otherwise it would be in the air when the tile
    // sets off.
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Motion().onSurface && hero->GetPosition().y < 0.01f; }, 3000));
    // The text gives the tile's name, x, y, z and the milliseconds: 5 up in 2000, so 2.5 after
    // 1000. As the tile starts at the origin, this test cannot tell a destination from an offset.
    ASSERT_TRUE(harness.Post(11434, "Lift 0 5 0 2000"));
    harness.Frame();
    harness.RunMs(1000);
    EXPECT_NEAR(lift->Position().y, 2.5f, 0.2f) << "half way up at half the time";
    EXPECT_NEAR(hero->GetPosition().y, lift->Position().y, 0.2f) << "the hero stands on it";
    EXPECT_TRUE(lift->Shadow().IsOn());
    EXPECT_NEAR(lift->Shadow().Position().y, lift->Position().y + 0.05f, 0.2f) << "the shadow on the moving floor";
    ASSERT_TRUE(harness.RunUntil([&] { return !lift->IsMoving(); }, 2000));
    harness.Frames(2);
    EXPECT_EQ(lift->Position().y, 5.0f);
    EXPECT_NEAR(hero->GetPosition().y, 5.0f, 0.01f);
    EXPECT_TRUE(HeroProbe(*hero).Motion().onSurface);
}

// Beetles are b1 - 10 as a signed byte, held to 0..4: 12 gives 2, 15 gives 5 and so 4, 137 gives
// 127 and so 4, while 138 gives 128, which wraps to -128 and so 0. A b2 below 1 as a signed byte
// reads as 1: 200 wraps to -56. From 23 up the variant is kept but names no decoration.
TEST_F(StraightScenario, RecordBytesAreClampedOrConvertedNeverReadOutOfTheirTables)
{
    struct Case {
        int b1, b2, b3;
        int8_t beetles;
        uint8_t variant;
        bool decoration;  // the variant names a decoration
        size_t caps;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1, true, 0},       // the format's defaults: no beetles, decoration 1
        {9, 0, 0, 0, 1, true, 0},       // below 10: none; b2 0 reads as 1
        {10, 200, 1, 0, 1, true, 2},    // 200 is negative as a signed byte: 1; two caps
        {12, 22, 1, 2, 22, true, 2},    // the last decoration
        {14, 23, 0, 4, 23, false, 0},   // past the table: no decoration
        {15, 127, 0, 4, 127, false, 0}, // counts above four are four
        {137, 5, 0, 4, 5, true, 0},
        {138, 5, 0, 0, 5, true, 0},     // 128 as a signed byte: negative, so none
        {200, 5, 0, 0, 5, true, 0},
    };
    std::string records;
    for (size_t i = 0; i < std::size(cases); ++i)
        records += Tile("T" + std::to_string(i), 0, 50.0f * static_cast<float>(i), 0, cases[i].b1, cases[i].b2,
                        cases[i].b3);
    ASSERT_TRUE(Load(records));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("b1 " + std::to_string(c.b1) + " b2 " + std::to_string(c.b2));
        const PathStraight* tile = TileNamed(("T" + std::to_string(i)).c_str());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetBeetles().Count(), c.beetles);
        EXPECT_EQ(tile->GetBeetles().Alive(), static_cast<size_t>(c.beetles));
        EXPECT_EQ(tile->Variant(), c.variant);
        // The test folder holds decorations 1, 5 and 22 only.
        if (c.variant == 1 || c.variant == 5 || c.variant == 22) {
            EXPECT_TRUE(tile->HasDecoration());
        }
        if (!c.decoration) {
            EXPECT_FALSE(tile->HasDecoration());
        }
        EXPECT_EQ(tile->Caps().LoadedCount(), c.caps);
    }
}

// The point (5, 0.5, 5) is inside the box but beyond 2.46075 on both axes, so the coordinate that
// gets pulled in shows which way the walls run. Messages go straight to HandleMessage with no
// frame between, so a turn must take effect at once. The fourth must give exactly 0, since 360 has
// no walls.
TEST_F(StraightScenario, FourForwardTurnsGoRoundAndTheWallsFollowEachHeading)
{
    ASSERT_TRUE(Load(Tile("Turner", 0, 0, 0)));
    PathStraight* tile = TileNamed("Turner");
    const float expected[] = {90, 180, 270, 0};
    for (float heading : expected) {
        ASSERT_TRUE(tile->HandleMessage(GameMessage::Make(11429, 0, "")));
        EXPECT_EQ(tile->Heading(), heading);
        Vector3 hero(5.0f, 0.5f, 5.0f);
        tile->Collide(hero, harness.fake.sounds);
        if (heading == 90 || heading == 270) {
            EXPECT_EQ(hero.x, 5.0f);
            EXPECT_NEAR(hero.z, kHeldHalf, 1e-4f);
        } else {
            EXPECT_NEAR(hero.x, kHeldHalf, 1e-4f);
            EXPECT_EQ(hero.z, 5.0f);
        }
    }
    ASSERT_TRUE(tile->HandleMessage(GameMessage::Make(11428, 0, "")));
    EXPECT_EQ(tile->Heading(), 270.0f) << "back from 0 wraps to 270";
}

TEST_F(StraightScenario, ALevelWithoutAHeroLoadsUpdatesDrawsAndCollidesSafely)
{
    ASSERT_TRUE(Load(Tile("Alone", 0, 0, 0, 14, 1, 1) + Tile("Other", 0, 12.5f, 90, 12)));
    EXPECT_EQ(hero, nullptr);
    harness.RunMs(3000);  // beetles crawl, gems spin, nothing looks for a hero again
    PathStraight* alone = TileNamed("Alone");
    EXPECT_EQ(alone->GetHero(), nullptr);
    EXPECT_EQ(alone->GetBeetles().Alive(), 4u) << "no hero, no explosions";
    Vector3 somebody(0.0f, -1.0f, 0.0f);
    // At y = -1 the point is under the floor yet within the box, which starts at -2, so the floor
    // acts on it even without a hero.
    EXPECT_TRUE(alone->Collide(somebody, harness.fake.sounds));
    EXPECT_FALSE(alone->Shadow().IsOn()) << "the shadow is the hero's";
    alone->DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);  // draws nothing
}

// The second tile bears the name the hero is looked up by, so a lookup that ignored the type would
// hand Road a tile as its hero.
TEST_F(StraightScenario, AnObjectMerelyNamedSuperWumpetIsNotTakenForTheHero)
{
    ASSERT_TRUE(Load(Tile("Road", 0, 0, 0, 11) + Tile("SuperWumpet", 0, 12.5f, 0)));
    harness.Frames(3);
    EXPECT_EQ(TileNamed("Road")->GetHero(), nullptr);
}
