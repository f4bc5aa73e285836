// The four sloping tiles built by the game's own builders from level records, with the
// real hero: the box each class reaches, the floor and lean the hero gets at each
// heading, the snap margins, the shadow over the tile and in the lead-in strips, gems
// laid along the floor and bobbing about their own heights, the quarter turns, and
// records at every heading and variant.
#include "Glowmarsh/objects/paths/SlopeTile.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelBuilder.h"
#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathBuilders.h"
#include "Glowmarsh/objects/paths/SlopeTables.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "BuildPaths.h"
#include "PathFiles.h"
#include "support/HeroProbe.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

class SlopeScene : public ::testing::Test {
protected:
    static constexpr float kHeld = 3.75f - 1.28925f;
    static inline const Vector3 kAt{10.0f, 5.0f, 20.0f};

    static inline const char* const kTypes[] = {"PathDecline", "PathSlopeStart", "PathSlope", "PathSlopeEnd"};

    static std::string TileRecord(const std::string& type, float heading, int b2 = 1, int b3 = 0,
                                  const Vector3& at = kAt, const std::string& name = "Tile")
    {
        return "record " + type + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(at.x) +
               "\n    y = " + std::to_string(at.y) + "\n    z = " + std::to_string(at.z) +
               "\n    heading = " + std::to_string(heading) + "\n    b2 = " + std::to_string(b2) +
               "\n    b3 = " + std::to_string(b3) + "\n}\n";
    }

    // The hero far from the tile, so that only the test's own collisions touch the tile.
    static inline const std::string kHeroAway =
        "record Hero {\n    name = \"SuperWumpet\"\n    x = 500\n    y = 0\n    z = 500\n}\n";

    // The tiles' models, written once for the suite: no case writes to the folder.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<InstallationFolder>();
        WriteSlopeModels(*folder);
    }
    static void TearDownTestSuite() { folder.reset(); }

    // One tile of the type at the heading, its hero looked up.
    SlopeTile* Load(const std::string& type, float heading, int b2 = 1, int b3 = 0)
    {
        harness = std::make_unique<ObjectHarness>();
        if (!harness->LoadLevel(ObjectHarness::LevelText("", TileRecord(type, heading, b2, b3) + kHeroAway)))
            return nullptr;
        harness->Frames(1);
        hero = harness->Find<Hero>("SuperWumpet");
        return harness->Find<SlopeTile>("Tile");
    }

    static inline std::unique_ptr<InstallationFolder> folder;
    std::unique_ptr<ObjectHarness> harness;
    Hero* hero = nullptr;
};

}  // namespace

// The family is one class over the rows of SlopeTables: the class table sends exactly
// those type ids to its one builder, which builds each row under the row's own name;
// every model of the row's content is in the demo's files and loads at its variant; and
// the floor at the fall line's two ends is where the row's map outline draws it.
TEST_F(SlopeScene, EveryRowOfTheFamilyBuildsWithItsModelsAndOutline)
{
    const LevelBuilder family = BuilderOf<&BuildSlopeTile>().build;
    std::set<int32_t> served, rows;
    for (const LevelClass& row : LevelClassTable::All())
        if (row.builder.build == family)
            served.insert(row.typeId);
    for (const SlopeTraits& row : SlopeTables::All())
        rows.insert(row.tile.piece.typeId);
    EXPECT_EQ(served, rows);
    EXPECT_EQ(rows.size(), std::size(PathContent::kSlopes));

    for (const SlopeTraits& row : SlopeTables::All()) {
        const LevelClass* type = LevelClassRegistry::FindType(row.tile.piece.typeId);
        ASSERT_NE(type, nullptr);
        SCOPED_TRACE(std::string(type->className));
        EXPECT_EQ(SlopeTables::Of(type->typeId), &row);
        const std::filesystem::path demoModels = std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data/Models/Cavern";
        EXPECT_TRUE(std::filesystem::exists(demoModels / (std::string(row.tile.baseFile) + ".c3d")));
        for (const TileModelFile& decoration : row.tile.decorations)
            EXPECT_TRUE(std::filesystem::exists(demoModels / (std::string(decoration.file) + ".c3d")))
                << decoration.file;
        for (int variant = 1; variant <= static_cast<int>(row.tile.decorations.size()); ++variant) {
            SlopeTile* tile = Load(std::string(type->className), 0.0f, variant);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->Slope().tile.piece.typeId, type->typeId);
            EXPECT_EQ(tile->Slope().profile, row.profile);
            EXPECT_TRUE(tile->HasBase());
            EXPECT_TRUE(tile->HasDecoration()) << "variant " << variant;
        }
        // Outline units are two to the level unit: its ends lie at along -6.25 and 6.25.
        ASSERT_GE(row.sides.size(), 2u);
        for (const SlopeSidePoint& end : {row.sides.front(), row.sides.back()}) {
            const std::optional<FloorSample> floor = row.profile->Sample(0.0f, end.z / 2.0f, 12.5f);
            ASSERT_TRUE(floor.has_value());
            EXPECT_NEAR(floor->offset, end.height, 0.02f) << "at outline z " << end.z;
        }
    }
}

// A type id that is no sloping tile makes nothing, whatever the record.
TEST(SlopeTables, ATypeWithoutARowBuildsNothing)
{
    FakeServices fake;
    const LevelHeader header;
    const LevelBuildContext context{fake.Services(), nullptr, header, Vector3()};
    for (const int32_t stranger : {LevelTypeIds::kPathStraight, LevelTypeIds::kOapMain, 0, -1033}) {
        EXPECT_EQ(SlopeTables::Of(stranger), nullptr) << stranger;
        EXPECT_EQ(BuildSlopeTile(stranger, PieceRecord{}, context), nullptr) << stranger;
    }
}

TEST_F(SlopeScene, EachClassReachesItsOwnHeightsAboutTheTile)
{
    struct Case {
        const char* type;
        float minY, maxY;
    };
    const Case cases[] = {{"PathDecline", -4.5f, 3.0f},
                          {"PathSlopeStart", -2.0f, 5.1f},
                          {"PathSlope", -2.0f, 5.1f},
                          {"PathSlopeEnd", -2.0f, 5.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SlopeTile* tile = Load(c.type, 0.0f);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->HasBase());
        EXPECT_EQ(tile->Box().minX, -6.25f);
        EXPECT_EQ(tile->Box().maxX, 6.25f);
        EXPECT_EQ(tile->Box().minZ, -6.25f);
        EXPECT_EQ(tile->Box().maxZ, 6.25f);
        EXPECT_EQ(tile->Box().minY, c.minY);
        EXPECT_EQ(tile->Box().maxY, c.maxY);
        EXPECT_EQ(tile->FallLength(), 12.5f);
    }
}

// A hero below the floor is lifted onto it, held on the walkway across the fall line,
// and leans with the floor: pitch along z, roll along x.
TEST_F(SlopeScene, TheHeroIsLiftedOntoTheProfileAndLeansWithIt)
{
    struct Case {
        const char* type;
        float heading;
        Vector3 offset;  // from the tile; y is ignored (the hero starts 1 below the floor)
        float floor;     // over the tile
        float pitch, roll;
        Vector3 held;    // x and z after the walls, from the tile
    };
    const Case cases[] = {
        {"PathDecline", 0, {3, 0, -2.8f}, -2.37f, -11.25f, 0, {kHeld, 0, -2.8f}},
        {"PathDecline", 90, {3, 0, 3}, -0.07f, 0, -11.25f, {3, 0, kHeld}},
        {"PathDecline", 180, {0, 0, 0}, -1.228635f, 22.5f, 0, {0, 0, 0}},
        {"PathDecline", 270, {-2, 0, -1}, -0.352222f, 0, 21.25f, {-2, 0, -1}},
        {"PathSlope", 0, {0, 0, 0}, 1.25f, 11.53f, 0, {0, 0, 0}},
        {"PathSlope", 0, {0, 0, -6.25f}, 2.5f, 11.53f, 0, {0, 0, -6.25f}},
        {"PathSlope", 270, {-6.25f, 0, 0}, 0.0f, 0, -11.53f, {-6.25f, 0, 0}},
        {"PathSlope", 270, {6.25f, 0, 3}, 2.5f, 0, -11.53f, {6.25f, 0, kHeld}},
        {"PathSlopeEnd", 0, {0, 0, -6.24f}, 2.485455f, 0.069879f, 0, {0, 0, -6.24f}},
        {"PathSlopeEnd", 0, {0, 0, -4.6f}, 2.336364f, 11.53f, 0, {0, 0, -4.6f}},
        {"PathSlopeStart", 0, {0, 0, 4.6f}, 0.15f, 11.53f, 0, {0, 0, 4.6f}},
        {"PathSlopeStart", 0, {0, 0, 6.25f}, 0.0f, 0.0f, 0, {0, 0, 6.25f}},
        {"PathSlopeStart", 90, {-4.6f, 0, 0}, 2.495721f - 2.39f * 1.65f / 11.1f, 0, 11.53f, {-4.6f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.heading) + " at " + std::to_string(c.offset.x) +
                     ", " + std::to_string(c.offset.z));
        SlopeTile* tile = Load(c.type, c.heading);
        ASSERT_NE(tile, nullptr);
        ASSERT_EQ(tile->GetHero(), hero);
        hero->SetPitch(99.0f);
        hero->SetRoll(99.0f);
        Vector3 p(kAt.x + c.offset.x, kAt.y + c.floor - 1.0f, kAt.z + c.offset.z);
        EXPECT_TRUE(tile->Collide(p, harness->fake.sounds));
        EXPECT_NEAR(p.y, kAt.y + c.floor, 2e-4f);
        EXPECT_NEAR(p.x, kAt.x + c.held.x, 1e-4f);
        EXPECT_NEAR(p.z, kAt.z + c.held.z, 1e-4f);
        EXPECT_NEAR(HeroProbe(*hero).Pitch(), c.pitch, 2e-3f);
        EXPECT_NEAR(HeroProbe(*hero).Roll(), c.roll, 2e-3f);
        EXPECT_NEAR(tile->ShadowTiltAngle(), c.pitch + c.roll, 2e-3f);
    }
}

// The decline puts a hero less than 0.1 above its floor onto it, the slope tiles one
// less than 0.05 above; higher, the hero stays in the air and Collide says so.
TEST_F(SlopeScene, AHeroJustAboveTheFloorIsPutOnItWithinTheClassMargin)
{
    struct Case {
        const char* type;
        float above;
        bool put;
    };
    const Case cases[] = {{"PathDecline", 0.05f, true},  {"PathDecline", 0.09f, true}, {"PathDecline", 0.11f, false},
                          {"PathSlope", 0.04f, true},    {"PathSlope", 0.06f, false},  {"PathSlopeEnd", 0.06f, false},
                          {"PathSlopeStart", 0.04f, true}, {"PathSlope", -0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.above));
        SlopeTile* tile = Load(c.type, 0.0f);
        ASSERT_NE(tile, nullptr);
        const Vector3 place(kAt.x, 0.0f, kAt.z + 1.0f);
        const float floor = tile->FloorUnder(place);
        Vector3 p(place.x, floor + c.above, place.z);
        EXPECT_EQ(tile->Collide(p, harness->fake.sounds), c.put);
        EXPECT_NEAR(p.y, c.put ? floor : floor + c.above, 1e-5f);
    }
}

// Off the four headings the hero is held at the low end's height over the whole box,
// with no walls and no lean.
TEST_F(SlopeScene, OffTheGridTheHeroIsHeldFlatAndUnturned)
{
    for (const char* type : kTypes)
        for (const float heading : {45.0f, -90.0f, 360.0f}) {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(heading));
            SlopeTile* tile = Load(type, heading);
            ASSERT_NE(tile, nullptr);
            hero->SetPitch(7.0f);
            hero->SetRoll(3.0f);
            Vector3 p(kAt.x + 5.0f, kAt.y + tile->Slope().restOffset - 0.5f, kAt.z - 5.0f);
            EXPECT_TRUE(tile->Collide(p, harness->fake.sounds));
            EXPECT_EQ(p.y, kAt.y + tile->Slope().restOffset);
            EXPECT_EQ(p.x, kAt.x + 5.0f) << "no walls";
            EXPECT_EQ(HeroProbe(*hero).Pitch(), 7.0f);
            EXPECT_EQ(HeroProbe(*hero).Roll(), 3.0f);
        }
}

// Over the tile the shadow lies on the floor (just on a flat, a little higher on the
// slope); in the 0.85 before each end it waits at that end's height; beside the strips
// it goes; far above it stays where it was. The decline leaves its state alone over the
// tile, the slope tiles switch it on.
TEST_F(SlopeScene, TheShadowFollowsTheFloorAndWaitsInTheLeadInStrips)
{
    struct Step {
        Vector3 offset;  // hero from the tile
        bool on;
        float height;    // shadow over the tile
    };
    struct Case {
        const char* type;
        float heading;
        std::vector<Step> steps;  // in order, each on the state the one before left
    };
    const Case cases[] = {
        {"PathDecline", 0, {{{0, 5, 0}, false, -2.45f},         // above the middle: off stays off
                            {{0, 0.5f, 6.6f}, true, 0.05f},      // the high end's strip switches it on
                            {{0, 0.0f, 5.0f}, true, 0.05f},      // on the high flat
                            {{0, -1.2f, 0.0f}, true, -1.271364f + 0.125f},
                            {{0, -2.0f, -6.6f}, true, -2.45f},   // before the low end
                            {{0, -2.0f, -7.2f}, false, -2.45f},  // beside the strips: gone
                            {{0, 8.0f, -7.2f}, false, -2.45f}}}, // too high: kept
        {"PathDecline", 90, {{{-6.6f, -2.0f, 0}, true, -2.45f}, {{6.6f, 0.0f, 0}, true, 0.05f}}},
        {"PathDecline", 270, {{{-6.6f, 0.0f, 0}, true, 0.05f}, {{6.6f, -2.0f, 0}, true, -2.45f}}},
        {"PathSlope", 0, {{{0, 1.25f, 0}, true, 1.375f},
                          {{0, 2.5f, -6.6f}, true, 2.65f},   // before the high end
                          {{0, 0.0f, 6.6f}, true, 0.05f},    // before the low end
                          {{0, 0.0f, 7.2f}, false, 0.05f},
                          {{0, 7.5f, 0.0f}, true, 0.05f},    // above the box: the floor's rest
                          {{0, 7.6f, 3.0f}, true, 0.05f}}},  // higher: kept
        {"PathSlope", 180, {{{0, 2.5f, 6.6f}, true, 2.65f}, {{0, 0.0f, -6.6f}, true, 0.05f}}},
        {"PathSlopeStart", 0, {{{0, 0.0f, 6.25f}, true, 0.05f}}},
    };
    for (const Case& c : cases) {
        SlopeTile* tile = Load(c.type, c.heading);
        ASSERT_NE(tile, nullptr);
        int index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.heading) + " step " + std::to_string(index++));
            Vector3 p = kAt + step.offset;
            tile->Collide(p, harness->fake.sounds);
            EXPECT_EQ(tile->Shadow().IsOn(), step.on);
            EXPECT_NEAR(tile->Shadow().Position().y, kAt.y + step.height, 2e-4f);
        }
    }
}

// Every pattern at every heading floats its gems a little over the floor beneath them,
// and each bobs a quarter either way about its own height.
TEST_F(SlopeScene, GemsFloatAlongTheFloorAndBobAboutTheirOwnHeights)
{
    for (const char* type : kTypes) {
        // One tile of the type for every heading and pattern: each layout replaces the
        // slots, laid out at the heading the tile was loaded with and then turned.
        SlopeTile* tile = Load(type, 0.0f);
        ASSERT_NE(tile, nullptr);
        for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f})
            for (int pattern = 1; pattern <= 8; ++pattern) {
                SCOPED_TRACE(std::string(type) + " " + std::to_string(heading) + " pattern " + std::to_string(pattern));
                tile->SetHeading(0.0f);
                tile->LayOutGems(pattern);
                tile->SetHeading(heading);
                const auto& slots = tile->Gems().Slots();
                ASSERT_EQ(tile->Gems().Remaining(), pattern <= 3 ? 3u : 5u);
                for (const GemSlot& slot : slots) {
                    if (!slot.inUse)
                        continue;
                    const float floor = tile->FloorUnder(kAt + Vector3(slot.x, 0.0f, slot.z)) - kAt.y;
                    EXPECT_GE(slot.y - floor, 0.4f) << slot.x << " " << slot.z;
                    EXPECT_LE(slot.y - floor, 0.8f) << slot.x << " " << slot.z;
                    EXPECT_NEAR(slot.bobBase, slot.y, 0.11f);
                }
                const std::vector<GemSlot> laid = slots;
                tile->Gems().Animate(7.0f);
                for (size_t i = 0; i < slots.size(); ++i) {
                    if (slots[i].inUse) {
                        EXPECT_NEAR(slots[i].y, laid[i].bobBase, 0.25f + 1e-5f);
                    }
                }
            }
    }
    // The decline's first gem of the five-gem patterns is laid at 0.5 and bobs about 0.6.
    SlopeTile* decline = Load("PathDecline", 0.0f);
    ASSERT_NE(decline, nullptr);
    decline->LayOutGems(4);
    EXPECT_EQ(decline->Gems().Slots()[0].y, 0.5f);
    EXPECT_EQ(decline->Gems().Slots()[0].bobBase, 0.6f);
    decline->LayOutGems(2);
    EXPECT_EQ(decline->Gems().Slots()[1].x, 1.5f) << "pattern 2's middle triangle";
    decline->SetHeading(90.0f);
    EXPECT_NEAR(decline->Gems().Slots()[1].z, -1.5f, 1e-5f);
}

// The slope tiles' gems bob and spin only within 62.5 of the camera.
TEST_F(SlopeScene, GemsRestWhileTheCameraIsFar)
{
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        SlopeTile* tile = Load(type, 0.0f);
        ASSERT_NE(tile, nullptr);
        auto camera = std::make_unique<Camera>();
        Camera* eye = camera.get();
        harness->fake.cameras.SelectActive(harness->fake.cameras.AddCamera(std::move(camera)));
        eye->SetEyeXYZ(kAt.x, kAt.y, kAt.z + 70.0f);
        harness->Frames(2);
        const std::vector<GemSlot> before = tile->Gems().Slots();
        harness->Frames(5);
        EXPECT_EQ(tile->Gems().Slots()[0].spinAngle, before[0].spinAngle) << "far: at rest";
        eye->SetEyeXYZ(kAt.x, kAt.y, kAt.z + 50.0f);
        harness->Frames(5);
        EXPECT_NE(tile->Gems().Slots()[0].spinAngle, before[0].spinAngle) << "near: spinning";
    }
}

// The class's own quarter turns: exactly -90 becomes 270 and 360 becomes 0, the gems
// turning with the tile, and the floor follows at once.
TEST_F(SlopeScene, QuarterTurnsWrapExactlyAndTurnTheGemsAndTheFloor)
{
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        SlopeTile* tile = Load(type, 0.0f);
        ASSERT_NE(tile, nullptr);
        tile->LayOutGems(4);
        ASSERT_TRUE(harness->Post(tile->Block().Id(8), "Tile"));
        harness->Frames(2);
        EXPECT_EQ(tile->Heading(), 270.0f);
        EXPECT_NEAR(tile->Gems().Slots()[0].x, -5.0f, 1e-4f) << "the +z gem now at -x";
        const float at270 = tile->FloorUnder(kAt + Vector3(-5.0f, 0, 0)) - kAt.y;
        const float at0 = tile->Slope().profile->Sample(0.0f, 5.0f, 12.5f)->offset;
        EXPECT_NEAR(at270, at0, 0.15f) << "the floor turned with it";
        for (int turn = 0; turn < 5; ++turn) {
            ASSERT_TRUE(harness->Post(tile->Block().Id(9), "Tile"));
            harness->Frames(2);
        }
        EXPECT_EQ(tile->Heading(), 0.0f);
        EXPECT_NEAR(tile->Gems().Slots()[0].z, 5.0f, 1e-4f);
        EXPECT_NEAR(tile->Gems().Slots()[0].x, 0.0f, 1e-4f);
    }
}

// Every record the loader can give: each heading, variants inside and outside the six
// decorations, with and without caps. The tile loads, carries the hero and draws.
TEST_F(SlopeScene, RecordsAtEveryHeadingAndVariantLoadAndCarryTheHero)
{
    for (const char* type : kTypes)
        for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, -90.0f})
            for (const int variant : {0, 1, 6, 7, 255}) {
                SCOPED_TRACE(std::string(type) + " " + std::to_string(heading) + " variant " + std::to_string(variant));
                harness = std::make_unique<ObjectHarness>();
                const std::string heroOn = "record Hero {\n    name = \"SuperWumpet\"\n    x = 10\n    y = 9\n"
                                           "    z = 21\n}\n";
                ASSERT_TRUE(harness->LoadLevel(
                    ObjectHarness::LevelText("    level_time = 300", TileRecord(type, heading, variant, variant % 2) +
                                                                      heroOn)));
                auto* tile = harness->Find<SlopeTile>("Tile");
                Hero* walker = harness->Find<Hero>("SuperWumpet");
                ASSERT_NE(tile, nullptr);
                ASSERT_NE(walker, nullptr);
                EXPECT_EQ(tile->Variant(), variant);
                EXPECT_EQ(tile->HasDecoration(), variant >= 1 && variant <= 6);
                harness->RunMs(2500);
                const Vector3 p = walker->GetPosition();
                EXPECT_NEAR(p.y, tile->FloorUnder(p), 1e-3f) << "standing on the floor";
            }
}
