// The level exit box: its extent at each heading, one request per entry, the band that
// clears the message, the states that arm it, and its record.
#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"

#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "support/HeroProbe.h"

namespace {

// The hero and one exit box; the level wants a Wumpet, so a request shows the count
// instead of winning.
class LevelExit : public ::testing::Test {
protected:
    // Loads a level holding one hero and one exit box. exitFields is pasted into the exit's record
    // as it stands, so each field in it needs its own line ending. The hero starts at z = 20, well
    // outside a box at the origin that is 1 unit deep, so a test's first move to the origin counts
    // as an entry.
    void Load(const std::string& exitFields, const Vector3& offset = {})
    {
        harness.Add(std::make_unique<ProbeFloor>(), 1015);
        ASSERT_TRUE(harness.LoadLevel(
            ObjectHarness::LevelText("    level_time = 300\n    wumpets_to_free = 1",
                                     "record Hero {\n    name = \"H\"\n    z = 20\n}\n"
                                     "record LevelExitTrigger {\n    name = \"Exit\"\n" + exitFields + "}\n"),
            offset));
        // The hero answers to "SuperWumpet" although its record is named "H": its object name does
        // not come from the record.
        hero = harness.Find<Hero>("SuperWumpet");
        exit = harness.Find<LevelExitTrigger>("Exit");
        ASSERT_NE(hero, nullptr);
        // One frame runs before any test acts, so that the box has found the hero by then.
        harness.Frame();
    }
    // The hero placed at p for one frame: whether the box asked to leave the level.
    bool RequestAt(const Vector3& p)
    {
        hero->SetPosition(p.x, p.y, p.z);
        harness.Frame();
        // Read between the two frames: the first lets the box see the new position and raise the
        // request, and the second lets the hero use it up. Read after the second frame, it would
        // miss the request.
        const bool asked = HeroProbe(*hero).IsExitRequested();
        harness.Frame();  // the hero serves it
        return asked;
    }

    // Both pointers below are borrowed from the harness and stay null until Load has run.
    ObjectHarness harness;
    Hero* hero = nullptr;
    LevelExitTrigger* exit = nullptr;
};

// The count of 1 comes from wumpets_to_free = 1 in Load, with none freed yet.
constexpr const char* kMessage = "You still need to Free 1 more Wumpet";

}  // namespace

TEST(LevelExitBox, TheBoxTurnsWithQuarterHeadingsOnly)
{
    struct Case {
        float heading;
        Vector3 hero;
        bool inside;
    };
    // The box is 4 wide, 2 high and 1 deep about the origin, so at headings 0 and 180 it reaches 2
    // in x, 1 in y and 0.5 in z. At 90 and 270 x and z change places: (0.5, 0, 2) is then a corner
    // and (2, 0, 0) lies outside. Any other heading rejects even the centre. 90.0001 is written to
    // the record with six decimals, so it still differs from 90 when read back.
    const Case cases[] = {
        {0.0f, {2.0f, 0.0f, 0.5f}, true},     // on the corner: faces count
        {0.0f, {2.01f, 0.0f, 0.0f}, false},
        {0.0f, {0.0f, 0.0f, 0.51f}, false},
        {0.0f, {0.0f, 1.0f, 0.0f}, true},     // height 2: y within 1
        {0.0f, {0.0f, 1.01f, 0.0f}, false},
        {180.0f, {-2.0f, 0.0f, 0.0f}, true},
        {90.0f, {0.5f, 0.0f, 2.0f}, true},
        {90.0f, {2.0f, 0.0f, 0.0f}, false},
        {270.0f, {0.0f, 0.0f, -2.0f}, true},
        {45.0f, {0.0f, 0.0f, 0.0f}, false},   // inert
        {90.0001f, {0.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + " at " + std::to_string(c.hero.x) + ", " + std::to_string(c.hero.y) +
                     ", " + std::to_string(c.hero.z));
        // A new level for each case, since a box that has already noted an entry would not ask
        // again.
        ObjectHarness harness;
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
            "    wumpets_to_free = 1", "record Hero {\n    name = \"H\"\n    z = 20\n}\nrecord LevelExitTrigger {\n"
                                       "    name = \"Exit\"\n    state = 15112\n    width = 4\n    height = 2\n"
                                       "    depth = 1\n    heading = " + std::to_string(c.heading) + "\n}\n")));
        harness.Frame();  // the box finds the hero
        auto* exit = harness.Find<LevelExitTrigger>("Exit");
        ASSERT_NE(exit, nullptr);
        Vector3 p = c.hero;
        // The position goes straight to Collide and the hero is not moved. No frame runs before
        // the request is read, so the hero cannot have served it yet.
        EXPECT_FALSE(exit->Collide(p, harness.fake.sounds)) << "never holds the hero up";
        EXPECT_EQ(exit->IsInside(), c.inside);
        EXPECT_EQ(HeroProbe(*harness.Find<Hero>("SuperWumpet")).IsExitRequested(), c.inside);
    }
}

TEST_F(LevelExit, EachEntryAsksOnceAndTheBandAroundClearsTheMessage)
{
    Load("    state = 15112\n    width = 4\n    height = 2\n    depth = 1\n");
    // The near face is at z = 0.5. Going out to 1.5 passes through the band and ends the visit,
    // while the jump to 10 skips the band, so the box still counts the hero as inside and the last
    // return asks nothing.
    EXPECT_TRUE(RequestAt({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), kMessage);
    EXPECT_FALSE(RequestAt({1.0f, 0.0f, 0.0f})) << "standing inside asks nothing more";
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 1.5f})) << "one unit out, within the band";
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "");
    EXPECT_TRUE(RequestAt({0.0f, 0.0f, 0.0f})) << "a new entry asks again";
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 10.0f})) << "moved far away: the flag stays";
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 0.0f})) << "no new request until the band is crossed";
}

TEST_F(LevelExit, OnlyTheArmedStateActsAndScriptsArmAndDisarmIt)
{
    Load("    width = 4\n    height = 2\n    depth = 1\n");  // the default state waits
    EXPECT_EQ(exit->State(), 0) << "the record's state as stored";
    // The hero is left standing at the centre, which is why the message can appear further down
    // without another move.
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(harness.Post(60575, "Exit"));  // enable, through the router
    // A posted message travels through the router, so frames must run before the state is read.
    harness.Frames(2);
    EXPECT_EQ(exit->State(), LevelExitTrigger::kArmed);
    EXPECT_TRUE(exit->IsEnabledMarkSet());
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), kMessage) << "armed at once: the hero standing in it asks";
    ASSERT_TRUE(harness.Post(10000, ""));  // the reset leaves it armed
    harness.Frames(2);
    EXPECT_EQ(exit->State(), LevelExitTrigger::kArmed);
    ASSERT_TRUE(harness.Post(60576, "Exit"));
    harness.Frames(2);
    EXPECT_EQ(exit->State(), LevelExitTrigger::kDisabled);
    EXPECT_FALSE(exit->IsEnabledMarkSet());
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(RequestAt({0.0f, 0.0f, 0.0f}));
}

// The level is loaded 1000 units away in x and z, yet the exit stays at (3, -4). This differs from
// a message trigger's box, which has the offset added to its place.
TEST_F(LevelExit, TheRecordKeepsItsStoredPlaceAtAnyOffset)
{
    Load("    x = 3\n    y = 1\n    z = -4\n    heading = 90\n    state = 15112\n    width = 6\n    height = 2\n"
         "    depth = 1\n",
         Vector3(1000.0f, 0.0f, 1000.0f));
    // Load asserts only that the hero exists, so the exit is checked here before use.
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(exit->Position().z, -4.0f);
    EXPECT_FLOAT_EQ(exit->Heading(), 90.0f);
    // The record names no kind, so this is the default, and it is the one kind that makes an exit.
    EXPECT_EQ(exit->Kind(), 1);
}

TEST(LevelExitRecord, AKindOtherThanOneMakesNoExit)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "", "record LevelExitTrigger {\n    name = \"Exit\"\n    kind = 2\n}\nrecord LevelExitTrigger {\n"
            "    name = \"Exit2\"\n}\n")));
    EXPECT_EQ(harness.Find("Exit"), nullptr);
    EXPECT_NE(harness.Find("Exit2"), nullptr) << "the next record is read in step";
    // Nothing is expected afterwards; it is enough that the frames run through without a hero to
    // look at.
    harness.RunMs(100);  // no hero: the box does nothing
}
