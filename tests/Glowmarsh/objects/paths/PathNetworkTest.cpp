// The road's other pieces in levels with the real hero, built by the game's own
// builders: the broken entry that holds the hero on its entry half and drops it past
// the break, fading while the hero sinks below it; the level start and dead end as
// floors; and pieces laid alone, at odd headings or with variants past their tables,
// which still load, draw and carry the hero.
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/paths/PathBrokenEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathCurve.h"
#include "Glowmarsh/objects/paths/PathDeadEnd.h"
#include "Glowmarsh/objects/paths/PathFourIntersection.h"
#include "Glowmarsh/objects/paths/PathLevelStart.h"
#include "Glowmarsh/objects/paths/PathTIntersection.h"
#include "PathFiles.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

std::string Record(const std::string& type, const std::string& name, float heading, int b2 = 1, int b3 = 0,
                   float x = 0.0f, float z = 0.0f)
{
    return "record " + type + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) + "\n    z = " +
           std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n    b2 = " + std::to_string(b2) +
           "\n    b3 = " + std::to_string(b3) + "\n}\n";
}

std::string HeroAt(float x, float y, float z, float heading)
{
    return "record Hero {\n    name = \"SuperWumpet\"\n    x = " + std::to_string(x) + "\n    y = " + std::to_string(y) +
           "\n    z = " + std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n}\n";
}

class NetworkScenario : public ::testing::Test {
protected:
    void SetUp() override { WritePathNetworkModels(folder); }
    InstallationFolder folder;
};

}  // namespace

TEST_F(NetworkScenario, TheBrokenEntryHoldsItsEntryHalfAndDropsTheHeroPastTheBreak)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "    level_time = 300", Record("PathBrokenEntry", "Broken", 0.0f) + HeroAt(0, 1, -4, 180))));
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    auto* broken = harness.Find<PathBrokenEntry>("Broken");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(broken, nullptr);
    harness.RunMs(1000);
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "standing on the entry half";
    EXPECT_EQ(broken->Solidity(), 1.0f);

    // Sideways the walkway holds; forward, past 1.5 before the centre, nothing does.
    Vector3 side(3.6f, 0.0f, -4.0f);
    EXPECT_FALSE(broken->Collide(side, harness.fake.sounds));
    EXPECT_NEAR(side.x, 3.75f - 1.28925f, 1e-4f);
    harness.Hold(InputDevice::kActionForward);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().y < -3.0f; }, 6000)) << "the hero falls";
    EXPECT_GT(hero->GetPosition().z, -1.5f) << "off the far side of the floor";
}

// With the camera over the entry, the piece fades while the hero sinks below it and is
// gone 2 below; a hero nearer the entry than the camera, or no camera, keeps it solid.
TEST_F(NetworkScenario, TheBrokenEntryFadesWhileTheHeroSinksBelowIt)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", Record("PathBrokenEntry", "Broken", 0.0f))));
    auto* broken = harness.Find<PathBrokenEntry>("Broken");
    ASSERT_NE(broken, nullptr);
    const auto solidityWithHeroAt = [&](const Vector3& at) {
        Vector3 p = at;
        broken->Collide(p, harness.fake.sounds);
        harness.Frame();
        return broken->Solidity();
    };
    EXPECT_EQ(solidityWithHeroAt({0, -1, 3}), 1.0f) << "no camera: never fades";
    auto camera = std::make_unique<Camera>();
    camera->SetEyeXYZ(0.0f, 8.0f, -9.0f);
    harness.fake.cameras.SelectActive(harness.fake.cameras.AddCamera(std::move(camera)));
    struct Case {
        Vector3 hero;
        float solidity;
    };
    const Case cases[] = {{{0, 0, 3}, 1.0f},     {{0, -0.5f, 3}, 0.25f}, {{0, -1, 3}, 0.5f},
                          {{0, -1.9f, 3}, 0.95f}, {{0, -2, 3}, 0.0f},     {{0, -8, 3}, 0.0f},
                          {{0, -1, -6}, 1.0f},   {{0, -1, 30}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero.y) + " at z " + std::to_string(c.hero.z));
        EXPECT_NEAR(solidityWithHeroAt(c.hero), c.solidity, 1e-4f);
    }
}

// Each piece alone, at odd headings and with variants past its decorations: it loads,
// draws and holds the hero up as a floor without reading outside its tables.
TEST_F(NetworkScenario, PiecesAloneAtOddHeadingsAndStrangeVariantsStayFloors)
{
    const char* const types[] = {"PathCurve", "PathTIntersection", "PathFourIntersection", "PathDeadEnd",
                                 "PathLevelStart", "PathLevelEnd"};
    for (const char* type : types)
        for (const float heading : {45.0f, -90.0f})
            for (const int variant : {0, 17, 255}) {
                SCOPED_TRACE(std::string(type) + " " + std::to_string(heading) + " variant " + std::to_string(variant));
                ObjectHarness harness;
                ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
                    "    level_time = 300", Record(type, "Piece", heading, variant, 1) + HeroAt(-1.5f, 1, 1, 0))));
                LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
                ASSERT_NE(hero, nullptr);
                ASSERT_NE(harness.Find<GameObject>("Piece"), nullptr);
                harness.RunMs(2500);
                EXPECT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "held up at floor height";
                harness.Hold(InputDevice::kActionForward);
                harness.RunMs(300);
            }
}

// The level start and dead end turned four times forward by their messages come back
// to heading 0 and keep their back walls on the way.
TEST_F(NetworkScenario, StubsTurnedByMessagesKeepTheirBackWalls)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "", Record("PathDeadEnd", "Dead", 0.0f, 6) + Record("PathLevelStart", "Start", 0.0f, 1, 0, 50.0f))));
    auto* dead = harness.Find<PathDeadEnd>("Dead");
    auto* start = harness.Find<PathLevelStart>("Start");
    ASSERT_NE(dead, nullptr);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(dead->HasDecoration());
    // Behind the back wall at each heading: -z, -x, +z, +x of the piece.
    const Vector3 behind[] = {{0, 0, -3.5f}, {-3.5f, 0, 0}, {0, 0, 3.5f}, {3.5f, 0, 0}};
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(dead->Heading(), 90.0f * static_cast<float>(turn));
        EXPECT_EQ(start->Heading(), 90.0f * static_cast<float>(turn));
        for (LevelPiece* piece : {static_cast<LevelPiece*>(dead), static_cast<LevelPiece*>(start)}) {
            Vector3 p = piece->Position() + behind[turn];
            piece->Collide(p, harness.fake.sounds);
            EXPECT_NEAR((p - piece->Position()).Length(), 3.75f - 1.28925f, 1e-4f);
        }
        ASSERT_TRUE(harness.Post(dead->Block().Id(9), "Dead"));
        ASSERT_TRUE(harness.Post(start->Block().Id(9), "Start"));
        harness.Frames(2);
    }
    EXPECT_EQ(dead->Heading(), 0.0f);
    EXPECT_EQ(start->Heading(), 0.0f);
}

// Its starting state is one its own setter refuses, and a record giving it stays.
TEST_F(NetworkScenario, TheBrokenEntryKeepsItsStartingState)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "", "record PathBrokenEntry {\n    name = \"B\"\n    state = 1341\n}\n")));
    auto* broken = harness.Find<PathBrokenEntry>("B");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->State(), PathBrokenEntry::kStartState);
    broken->SetState(1341);
    EXPECT_EQ(broken->State(), PathBrokenEntry::kStartState);
    broken->SetState(PathBrokenEntry::kOnState);
    EXPECT_EQ(broken->State(), PathBrokenEntry::kOnState);
}

// Off the grid the broken entry has no floor anywhere, draws and fades without a camera
// or entry point, and its box still turns.
TEST_F(NetworkScenario, ABrokenEntryAtAnOddHeadingHoldsNothing)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "    level_time = 300", Record("PathBrokenEntry", "Broken", 45.0f, 200, 1) + HeroAt(0, 1, -4, 180))));
    auto* broken = harness.Find<PathBrokenEntry>("Broken");
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(PathBrokenEntry::EntryPoint(45.0f, broken->Position(), 0.0f).has_value());
    EXPECT_LT(broken->Box().minX, broken->Box().maxX);
    EXPECT_LT(broken->Box().minZ, broken->Box().maxZ);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().y < -3.0f; }, 5000)) << "nothing holds the hero";
    EXPECT_EQ(broken->Variant(), 200);
    EXPECT_TRUE(broken->EndCaps());
}
