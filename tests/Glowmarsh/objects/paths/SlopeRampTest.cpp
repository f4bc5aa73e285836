// A ramp built from level records as a level designer lays one: a flat top, the slope
// end 2.5 below it, two slopes each 2.5 lower, the slope start and a flat foot, all at
// heading 0 (high end towards -z). The real hero walks down it and back up: it stays
// on the floor all the way, crosses the joins without a jump in height, and leans with
// the slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/SlopeTile.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "PathFiles.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

struct Piece {
    const char* type;
    const char* name;
    float y, z;
};

// From the top (z -12.5, y 0) down to the foot (z 50, y -10).
constexpr Piece kRamp[] = {{"PathStraight", "Top", 0.0f, -12.5f},     {"PathSlopeEnd", "End", -2.5f, 0.0f},
                           {"PathSlope", "Upper", -5.0f, 12.5f},      {"PathSlope", "Lower", -7.5f, 25.0f},
                           {"PathSlopeStart", "Start", -10.0f, 37.5f}, {"PathStraight", "Foot", -10.0f, 50.0f}};

// A decline at heading 0 between a flat 2.5 lower at -z and one level with it at +z.
constexpr Piece kDeclineWay[] = {{"PathStraight", "Low", -2.5f, -12.5f},
                                 {"PathDecline", "Decline", 0.0f, 0.0f},
                                 {"PathStraight", "High", 0.0f, 12.5f}};

std::string RampLevel(float heroZ, float heroY, float heroHeading, std::span<const Piece> pieces = kRamp)
{
    std::string records;
    for (const Piece& piece : pieces)
        records += std::string("record ") + piece.type + " {\n    name = \"" + piece.name + "\"\n    y = " +
                   std::to_string(piece.y) + "\n    z = " + std::to_string(piece.z) + "\n    b2 = 2\n}\n";
    records += "record Hero {\n    name = \"SuperWumpet\"\n    y = " + std::to_string(heroY) + "\n    z = " +
               std::to_string(heroZ) + "\n    heading = " + std::to_string(heroHeading) + "\n}\n";
    return ObjectHarness::LevelText("    level_time = 300", records);
}

class RampWalk : public ::testing::Test {
protected:
    void SetUp() override { WriteSlopeModels(folder); }

    // The floor under a place: the slope whose box holds it, else the flat it is on.
    float FloorAt(const Vector3& p) const
    {
        for (const SlopeTile* slope : slopes)
            if (std::abs(p.z - slope->Position().z) <= 6.25f)
                return slope->FloorUnder(p);
        return p.z < 0.0f ? flatBefore : flatAfter;
    }

    struct Sample {
        Vector3 at;
        float pitch;
    };

    // Walks forward until the hero passes `untilZ` (downhill: +z) and records each frame.
    std::vector<Sample> Walk(ObjectHarness& harness, Hero& hero, bool towardsPlusZ, float untilZ)
    {
        std::vector<Sample> samples;
        harness.Hold(InputDevice::kActionForward);
        const auto passed = [&] {
            samples.push_back({hero.GetPosition(), HeroProbe(hero).Pitch()});
            const float z = hero.GetPosition().z;
            return towardsPlusZ ? z > untilZ : z < untilZ;
        };
        EXPECT_TRUE(harness.RunUntil(passed, 20000)) << "the hero reaches the other end";
        harness.ReleaseAll();
        return samples;
    }

    void ExpectOnTheFloorWithoutJumps(const std::vector<Sample>& samples)
    {
        ASSERT_GT(samples.size(), 30u);
        float largestStep = 0.0f;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Vector3& p = samples[i].at;
            SCOPED_TRACE("frame " + std::to_string(i) + " at z " + std::to_string(p.z) + ", y " + std::to_string(p.y));
            EXPECT_NEAR(p.y, FloorAt(p), 0.05f) << "on the floor";
            if (i > 0)
                largestStep = std::max(largestStep, std::abs(p.y - samples[i - 1].at.y));
            // In the middle of a slope run the hero leans with it, nose down towards +z.
            for (const SlopeTile* slope : slopes)
                if (std::abs(p.z - slope->Position().z) < 4.0f && slope->Slope().tile.piece.typeId == LevelTypeIds::kPathSlope) {
                    EXPECT_NEAR(samples[i].pitch, 11.53f, 1e-3f);
                }
            // Only sloping tiles lean the hero: on the flats it keeps the little lean the
            // levelling-out stretch gave it at its last step there.
            if (p.z < -7.0f || p.z > 44.0f) {
                EXPECT_LT(std::abs(samples[i].pitch), 1.0f) << "upright on the flats";
            }
        }
        EXPECT_LT(largestStep, 0.25f) << "no jump in height from one frame to the next";
    }

    InstallationFolder folder;
    std::vector<const SlopeTile*> slopes;
    float flatBefore = 0.0f;  // the flats' heights at -z and +z of the slopes
    float flatAfter = -10.0f;
};

}  // namespace

TEST_F(RampWalk, TheHeroWalksDownTheRampOnItsFloor)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(RampLevel(-12.5f, 0.5f, 180.0f)));
    Hero* hero = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    for (const char* name : {"End", "Upper", "Lower", "Start"}) {
        slopes.push_back(harness.Find<SlopeTile>(name));
        ASSERT_NE(slopes.back(), nullptr) << name;
    }
    harness.RunMs(1000);
    ASSERT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "standing on the top";
    ExpectOnTheFloorWithoutJumps(Walk(harness, *hero, true, 52.0f));
    harness.RunMs(500);
    EXPECT_NEAR(hero->GetPosition().y, -10.0f, 1e-3f) << "at the foot";
}

TEST_F(RampWalk, TheHeroWalksUpTheRampOnItsFloor)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(RampLevel(50.0f, -9.5f, 0.0f)));
    Hero* hero = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    for (const char* name : {"End", "Upper", "Lower", "Start"})
        slopes.push_back(harness.Find<SlopeTile>(name));
    harness.RunMs(1000);
    ASSERT_NEAR(hero->GetPosition().y, -10.0f, 1e-3f) << "standing at the foot";
    ExpectOnTheFloorWithoutJumps(Walk(harness, *hero, false, -14.0f));
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "on the top";
}

// Up the decline from its low flat to its high one: nose up (negative pitch) through the
// steep middle, on the floor the whole way.
TEST_F(RampWalk, TheHeroClimbsADeclineBetweenTwoFlats)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(RampLevel(-12.5f, -2.0f, 180.0f, kDeclineWay)));
    Hero* hero = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    slopes.push_back(harness.Find<SlopeTile>("Decline"));
    ASSERT_NE(slopes.back(), nullptr);
    flatBefore = -2.5f;
    flatAfter = 0.0f;
    harness.RunMs(1000);
    ASSERT_NEAR(hero->GetPosition().y, -2.5f, 1e-3f);
    const std::vector<Sample> samples = Walk(harness, *hero, true, 14.0f);
    ExpectOnTheFloorWithoutJumps(samples);
    const auto steep = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.at.z > 0.0f; });
    ASSERT_NE(steep, samples.end());
    EXPECT_NEAR(steep->pitch, -22.5f, 1e-3f) << "leaning back up the steep middle";
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "on the high flat";
}
