// The jump platforms with the real hero, built from level texts by the game's own
// builders: the rectangle's eight paths as a table, the hero carried without sliding
// or sinking at several frame rates, the round platform's sinking and rising, the
// square's bob, the ids the router delivers to each, and records out of range.
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/objects/devices/JumpPlatformRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "DeviceFiles.h"
#include "Glowmarsh/core/MessageRoutes.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/JumpPlatformRound.h"
#include "Glowmarsh/objects/devices/JumpPlatformSquare.h"
#include "support/InstallationFolder.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::string Record(const std::string& type, const std::string& name, const std::string& fields)
{
    return "record " + type + " {\n    name = \"" + name + "\"\n" + fields + "}\n";
}

std::string Field(const std::string& key, float value)
{
    return "    " + key + " = " + std::to_string(value) + "\n";
}

std::string HeroAt(float x, float y, float z)
{
    return Record("Hero", "SuperWumpet", Field("x", x) + Field("y", y) + Field("z", z));
}

std::string Rectangle(int mode, float heading, float travel, float period, float y = 0.0f)
{
    return Record("JumpPlatformRectangle", "Raft",
                  "    move_mode = " + std::to_string(mode) + "\n" + Field("heading", heading) + Field("y", y) +
                      Field("travel_distance", travel) + Field("speed", period) + "    state = 2800\n");
}

class JumpPlatformScenario : public ::testing::Test {
protected:
    void SetUp() override { WriteDeviceModels(folder); }
    bool Load(ObjectHarness& harness, const std::string& records)
    {
        return harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
    }

    InstallationFolder folder;
};

Vector3 Path(uint8_t mode, float heading, float phase)
{
    return JumpPlatformRectangle::PathPoint(mode, Vector3(10.0f, 2.0f, -4.0f), heading, 12.5f, phase,
                                            Vector3(-99.0f, -99.0f, -99.0f));
}

}  // namespace

// Every path at a quarter and a half of its cycle about the home (10, 2, -4) with a
// travel of 12.5 (A = 6.25). Off the four grid headings only the bob and the level
// circle are laid out; the others keep the previous point.
TEST(JumpPlatformRectangle, PathsPerModeAndHeading)
{
    struct Row {
        int mode;
        float heading, phase;
        float x, y, z;
    } const rows[] = {
        {1, 0.0f, kPi / 2, 16.25f, 2.0f, -4.0f},       {1, 90.0f, kPi / 2, 10.0f, 2.0f, -10.25f},
        {1, 180.0f, kPi / 2, 3.75f, 2.0f, -4.0f},      {1, 270.0f, kPi / 2, 10.0f, 2.0f, 2.25f},
        {2, 0.0f, kPi / 2, 10.0f, 2.0f, 2.25f},        {2, 90.0f, kPi / 2, 16.25f, 2.0f, -4.0f},
        {3, 0.0f, kPi / 2, 10.0f, 8.25f, -4.0f},       {3, 45.0f, 3 * kPi / 2, 10.0f, -4.25f, -4.0f},
        {4, 0.0f, 0.0f, 10.0f, 2.0f, -4.0f},           {4, 0.0f, kPi / 2, 16.25f, 2.0f, -10.25f},
        {4, 0.0f, kPi, 10.0f, 2.0f, -16.5f},           {4, 90.0f, 0.0f, 16.25f, 2.0f, -10.25f},
        {5, 0.0f, kPi / 2, 16.25f, 8.25f, -4.0f},      {5, 0.0f, kPi, 10.0f, 14.5f, -4.0f},
        {6, 0.0f, kPi / 2, 10.0f, 8.25f, 2.25f},       {6, 270.0f, kPi, 10.0f, 14.5f, -4.0f},
        {7, 0.0f, kPi / 2, 16.25f, 8.25f, 0.75f},      {8, 0.0f, kPi / 2, 3.75f, 8.25f, 0.75f},
        {7, 90.0f, kPi / 2, 14.75f, 8.25f, -10.25f},   {1, 45.0f, kPi / 2, -99.0f, -99.0f, -99.0f},
        {5, 30.0f, kPi / 2, -99.0f, -99.0f, -99.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " heading " << row.heading << " phase "
                                        << row.phase);
        const Vector3 at = Path(static_cast<uint8_t>(row.mode), row.heading, row.phase);
        EXPECT_NEAR(at.x, row.x, 1e-4f);
        EXPECT_NEAR(at.y, row.y, 1e-4f);
        EXPECT_NEAR(at.z, row.z, 1e-4f);
    }
}

// A hero standing on a moving rectangle keeps its place on it (never slides off) and
// stays on its surface (never sinks into it) through a whole cycle, at a low, the
// usual and a high frame rate, on paths that swing, circle and climb. (A path that
// drops faster than the hero falls leaves it in the air, as a jump would: the climbing
// paths here go down at most a tolerance a frame.)
TEST_F(JumpPlatformScenario, TheHeroRidesTheRectangleAtEveryFrameRate)
{
    struct Row {
        int fps, mode;
        float heading, travel, period;
    } const rows[] = {{30, 1, 0.0f, 12.5f, 4.0f},  {60, 1, 0.0f, 12.5f, 4.0f},   {100, 1, 0.0f, 12.5f, 4.0f},
                      {60, 2, 90.0f, 12.5f, 4.0f}, {45, 4, 0.0f, 12.5f, 4.0f},   {30, 5, 0.0f, 4.0f, 10.0f},
                      {60, 6, 90.0f, 4.0f, 10.0f}, {100, 7, 180.0f, 4.0f, 10.0f}, {60, 8, 270.0f, 4.0f, 10.0f},
                      {60, 3, 0.0f, 2.0f, 6.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fps << " fps, mode " << row.mode << " heading " << row.heading);
        ObjectHarness harness(row.fps);
        ASSERT_TRUE(
            Load(harness, HeroAt(0.0f, 0.0f, 0.0f) + Rectangle(row.mode, row.heading, row.travel, row.period)));
        auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
        auto* hero = harness.Find<GameObject>("SuperWumpet");
        ASSERT_TRUE(raft && hero);
        hero->SetPosition(0.5f, 0.0f, 0.25f);
        harness.Frames(2);
        const Vector3 onIt = hero->Position() - raft->Current();
        ASSERT_NEAR(onIt.y, 0.0f, 0.1f) << "the hero starts on the raft";
        float worst = 0.0f, deepest = 0.0f;
        for (int frame = 0; frame < row.fps * static_cast<int>(row.period); ++frame) {
            harness.Frame();
            const Vector3 offset = hero->Position() - raft->Current();
            worst = std::max({worst, std::fabs(offset.x - onIt.x), std::fabs(offset.z - onIt.z)});
            deepest = std::min(deepest, offset.y);
        }
        EXPECT_LT(worst, 0.01f) << "the hero slid on the raft";
        EXPECT_GT(deepest, -0.01f) << "the hero sank into the raft";
        EXPECT_LT(std::fabs((hero->Position() - raft->Current()).y), raft->Tolerance());
    }
}

// Mode 1, travel 12.5, period 4: home at the start, home + 6.25 after a second and
// home - 6.25 after three.
TEST_F(JumpPlatformScenario, TheSwingKeepsItsTimetable)
{
    ObjectHarness harness(60);
    ASSERT_TRUE(Load(harness, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(1, 0.0f, 12.5f, 4.0f)));
    auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
    ASSERT_TRUE(raft);
    harness.Frames(60);
    EXPECT_NEAR(raft->Current().x, 6.25f, 0.01f);
    harness.Frames(120);
    EXPECT_NEAR(raft->Current().x, -6.25f, 0.01f);
}

// The support tolerance: 0.06 up to 80 frames a second, 0.03 above; a hero that far
// above the surface or more is in the air.
TEST_F(JumpPlatformScenario, TheToleranceFollowsTheFrameRate)
{
    for (const auto& [fps, tolerance] : {std::pair{60, 0.06f}, std::pair{80, 0.06f}, std::pair{100, 0.03f}}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        ObjectHarness harness(fps);
        ASSERT_TRUE(Load(harness, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(3, 0.0f, 12.5f, 0.0f)));
        auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
        harness.Frames(2);
        EXPECT_FLOAT_EQ(raft->Tolerance(), tolerance);
        Vector3 above = raft->Current() + Vector3(0.0f, tolerance, 0.0f);
        EXPECT_FALSE(raft->Collide(above, harness.fake.sounds));
        Vector3 just = raft->Current() + Vector3(0.0f, tolerance * 0.5f, 0.0f);
        EXPECT_TRUE(raft->Collide(just, harness.fake.sounds));
        EXPECT_FLOAT_EQ(just.y, raft->Current().y);
    }
}

// The hero's blob shadow shrinks as the hero rises over a platform: by 0.125 of its
// size a unit on the round and square platforms, by 0.2 on the moving raft.
TEST_F(JumpPlatformScenario, TheBlobShadowShrinksAtEachPlatformsRate)
{
    ObjectHarness harness(60);
    const std::string pieces = HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(3, 0.0f, 12.5f, 0.0f) +
                               Record("JumpPlatformRound", "Disc", Field("x", 30.0f)) +
                               Record("JumpPlatformSquare", "Slab", Field("x", -30.0f));
    ASSERT_TRUE(Load(harness, pieces));
    harness.Frames(2);
    struct Row {
        const char* name;
        float shrink;
    } const rows[] = {{"Raft", 0.2f}, {"Disc", 0.125f}, {"Slab", 0.125f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* platform = harness.Find<JumpPlatform>(row.name);
        ASSERT_TRUE(platform);
        for (float above : {0.0f, 1.0f, 3.0f}) {
            Vector3 hero = platform->SurfacePoint() + Vector3(0.0f, 0.05f + above, 0.0f);
            platform->Collide(hero, harness.fake.sounds);
            ASSERT_TRUE(platform->ShadowOn());
            EXPECT_NEAR(platform->ShadowHalfSize(), (1.0f - above * row.shrink) * 0.85f, 1e-5f) << above;
        }
    }
}

// The round platform sinks at 0.75 a second under the hero down to its lower limit 3
// below its start, holding the hero on it; once the hero has gone it rises back.
TEST_F(JumpPlatformScenario, TheRoundPlatformSinksUnderTheHeroAndRisesBack)
{
    ObjectHarness harness(60);
    const std::string disc =
        Record("JumpPlatformRound", "Disc",
               Field("y", 5.0f) + Field("lowering_speed", 0.75f) + Field("raising_speed", 1.5f) +
                   Field("limit_b", 0.0f) + Field("limit_a", -3.0f) + "    state = 2780\n");
    ASSERT_TRUE(Load(harness, HeroAt(0.0f, 5.0f, 0.0f) + disc));
    auto* round = harness.Find<JumpPlatformRound>("Disc");
    auto* hero = harness.Find<GameObject>("SuperWumpet");
    ASSERT_TRUE(round && hero);
    hero->SetPosition(0.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(round->LowerLimit(), 2.0f);
    EXPECT_FLOAT_EQ(round->UpperLimit(), 5.0f);
    harness.RunMs(2000);
    EXPECT_NEAR(round->CurrentHeight(), 3.5f, 0.05f);
    EXPECT_NEAR(hero->Position().y, round->CurrentHeight(), 0.05f) << "the hero rides it down";
    harness.RunMs(2100);
    EXPECT_FLOAT_EQ(round->CurrentHeight(), 2.0f) << "held at the lower limit";

    // Off the disc: 1.65 from its centre is off it, however close to the rim.
    Vector3 rim(1.65f, round->CurrentHeight(), 0.0f);
    EXPECT_FALSE(round->Collide(rim, harness.fake.sounds));
    hero->SetPosition(50.0f, 2.0f, 0.0f);
    harness.RunMs(1000);
    EXPECT_NEAR(round->CurrentHeight(), 3.5f, 0.05f) << "rises at 1.5 a second";
    harness.RunMs(2000);
    EXPECT_FLOAT_EQ(round->CurrentHeight(), 5.0f) << "no higher than the upper limit";
}

// The square platform with amplitude 2 and period 4 bobs once every 4 seconds between
// its height and 2 below, and holds a standing hero on its surface all the way (from
// 45 frames a second up its fastest drop in a frame is within the tolerance).
TEST_F(JumpPlatformScenario, TheSquarePlatformBobsWithTheHeroOnIt)
{
    for (int fps : {45, 60, 100}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        ObjectHarness harness(fps);
        const std::string slab = Record("JumpPlatformSquare", "Slab",
                                        Field("y", 4.0f) + Field("amplitude", 2.0f) + Field("cycle_divisor", 4.0f) +
                                            "    state = 2790\n");
        ASSERT_TRUE(Load(harness, HeroAt(0.2f, 4.0f, -0.3f) + slab));
        auto* square = harness.Find<JumpPlatformSquare>("Slab");
        auto* hero = harness.Find<GameObject>("SuperWumpet");
        ASSERT_TRUE(square && hero);
        hero->SetPosition(0.2f, 4.0f, -0.3f);
        float lowest = 10.0f, highest = -10.0f, drift = 0.0f;
        for (int frame = 0; frame < fps * 4; ++frame) {
            harness.Frame();
            const float surface = square->SurfacePoint().y;
            lowest = std::min(lowest, surface);
            highest = std::max(highest, surface);
            drift = std::max(drift, std::fabs(hero->Position().y - surface));
        }
        EXPECT_NEAR(lowest, 2.0f, 0.01f);
        EXPECT_NEAR(highest, 4.0f, 0.01f);
        EXPECT_LT(drift, 0.15f) << "the hero left the surface";
        EXPECT_NEAR(hero->Position().x, 0.2f, 1e-4f);
    }
}

// Records out of range: a path mode of 0 or 9 keeps the bob, a period of 0 holds the
// platforms still, and a round platform whose speeds run backwards stays between its
// limits.
TEST_F(JumpPlatformScenario, RecordsOutOfRangeKeepThePlatformsSane)
{
    for (int mode : {0, 9, 255}) {
        ObjectHarness harness(60);
        ASSERT_TRUE(Load(harness, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(mode, 0.0f, 12.5f, 4.0f)));
        auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
        ASSERT_TRUE(raft);
        EXPECT_EQ(raft->MoveMode(), JumpPlatformRectangle::kDefaultMode) << "mode " << mode;
    }
    ObjectHarness still(60);
    ASSERT_TRUE(Load(still, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(1, 0.0f, 12.5f, 0.0f) +
                                Record("JumpPlatformSquare", "Slab", Field("x", 30.0f) + Field("amplitude", 2.0f))));
    still.RunMs(1000);
    const Vector3 at = still.Find<JumpPlatformRectangle>("Raft")->Current();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(still.Find<JumpPlatformSquare>("Slab")->Offset(), 0.0f);

    ObjectHarness backwards(60);
    ASSERT_TRUE(Load(backwards, HeroAt(0.0f, 0.0f, 0.0f) +
                                    Record("JumpPlatformRound", "Disc",
                                           Field("lowering_speed", -2.0f) + Field("raising_speed", -2.0f) +
                                               Field("limit_b", 1.0f) + Field("limit_a", -1.0f))));
    auto* round = backwards.Find<JumpPlatformRound>("Disc");
    backwards.RunMs(3000);
    EXPECT_GE(round->CurrentHeight(), -1.0f);
    EXPECT_LE(round->CurrentHeight(), 1.0f);
}

// The router delivers every id the platforms handle to their class; the rectangle's x
// nudges, turns, steps and flag among them.
TEST(JumpPlatformRoutes, EveryHandledIdReachesItsClass)
{
    struct Case {
        std::string_view className;
        int32_t first, last;
    } const cases[] = {
        {"JumpPlatformRound", 15150, 15166},
        {"JumpPlatformSquare", 15200, 15216},
        {"JumpPlatformRectangle", 15225, 15241},
        {"Teleporter", 14450, 14466},
    };
    for (const Case& c : cases)
        for (int32_t id = c.first; id <= c.last; ++id) {
            SCOPED_TRACE(testing::Message() << c.className << " " << id);
            const MessageRoutes::Route route = MessageRoutes::Find(id);
            EXPECT_NE(route.kind, MessageRoutes::Kind::Refused);
            EXPECT_EQ(route.className, c.className);
        }
}

// Through the real router: each nudge, turn, move and flag id of the rectangle's block
// reaches the platform by its name.
TEST_F(JumpPlatformScenario, TheRectanglesIdsReachIt)
{
    struct Row {
        int32_t id;
        std::string text;
        float x, y, z, heading;
    } const rows[] = {
        {15227, "Raft", 0.0f, 0.25f, 0.0f, 0.0f},   {15228, "Raft", 0.0f, -0.25f, 0.0f, 0.0f},
        {15229, "Raft", 0.0f, 0.0f, -12.5f, 0.0f},  {15230, "Raft", 0.0f, 0.0f, 12.5f, 0.0f},
        {15231, "Raft", -12.5f, 0.0f, 0.0f, 0.0f},  {15232, "Raft", 12.5f, 0.0f, 0.0f, 0.0f},
        {15233, "Raft", 0.0f, 0.0f, 0.0f, 270.0f},  {15234, "Raft", 0.0f, 0.0f, 0.0f, 90.0f},
        {15241, "Raft 3 4 5 100", 3.0f, 4.0f, 5.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " \"" << row.text << "\"");
        ObjectHarness harness(60);
        ASSERT_TRUE(Load(harness, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(3, 0.0f, 12.5f, 0.0f)));
        auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
        ASSERT_TRUE(harness.Post(row.id, row.text));
        harness.RunMs(300);
        EXPECT_NEAR(raft->Position().x, row.x, 1e-3f);
        EXPECT_NEAR(raft->Position().y, row.y, 1e-3f);
        EXPECT_NEAR(raft->Position().z, row.z, 1e-3f);
        EXPECT_FLOAT_EQ(raft->Heading(), row.heading);
    }
    ObjectHarness harness(60);
    ASSERT_TRUE(Load(harness, HeroAt(200.0f, 0.0f, 200.0f) + Rectangle(3, 0.0f, 12.5f, 0.0f)));
    auto* raft = harness.Find<JumpPlatformRectangle>("Raft");
    ASSERT_TRUE(harness.Post(15237, "Raft"));
    harness.Frames(3);
    EXPECT_TRUE(raft->OnFlag());
    ASSERT_TRUE(harness.Post(15238, "Raft"));
    harness.Frames(3);
    EXPECT_FALSE(raft->OnFlag());
}
