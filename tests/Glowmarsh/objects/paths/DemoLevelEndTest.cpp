// Each demo level's end of the road, its text built by the game's own builders with the
// demo's models from the installation folder: the level end turns its open side toward
// the road that leads to it, so a hero stepping off the road onto its tile stays where
// he stepped, short of the exit, and reaches the exit only by walking on toward the
// balloon. Turned the other way, its wall would stand across the road and put a hero
// who merely touched the tile past it, into the exit at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathLevelEnd.h"

namespace {


struct LevelRoad {
    const char* level;
    const char* lastPiece;  // the road's piece that leads onto the level end
};

void PrintTo(const LevelRoad& road, std::ostream* out)
{
    *out << road.level << " after " << road.lastPiece;
}

constexpr LevelRoad kLevels[] = {
    {"Level01", "Straight7"}, {"Level02", "Crossroads"}, {"Level03", "Straight5"}, {"Level04", "Straight1"},
    {"Level05", "RockSlope"}, {"Level06", "Straight2"},  {"Level07", "Straight2"},
};

class DemoLevelEnd : public ::testing::TestWithParam<LevelRoad> {
protected:
    // The unit step from the level end toward the road, along the grid axis it runs on.
    static Vector3 TowardTheRoad(const Vector3& end, const Vector3& road)
    {
        const float dx = road.x - end.x;
        const float dz = road.z - end.z;
        if (std::fabs(dx) > std::fabs(dz))
            return Vector3(dx > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
        return Vector3(0.0f, 0.0f, dz > 0.0f ? 1.0f : -1.0f);
    }

private:
    InDemoInstallation m_installation;
};

}  // namespace

TEST_P(DemoLevelEnd, TheOpenSideFacesTheRoadThatLeadsToIt)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(DemoLevelText(GetParam().level)));
    auto* hero = harness.Find<LevelHero>("SuperWumpet");
    auto* end = harness.Find<PathLevelEnd>("End");
    GameObject* road = harness.Find(GetParam().lastPiece);
    ASSERT_TRUE(hero && end && road);
    const Vector3 at = end->Position();
    const Vector3 toRoad = TowardTheRoad(at, road->Position());

    // Stepped onto the tile from the road, short of the exit zone (3.125 from the centre
    // line): the hero stands where he is.
    for (const float along : {5.5f, 4.0f}) {
        SCOPED_TRACE(along);
        const Vector3 stepped = at + toRoad * along;
        hero->SetPosition(stepped.x, at.y + 0.5f, stepped.z);
        harness.RunMs(100);
        const Vector3 now = hero->GetPosition();
        EXPECT_NEAR(now.x, stepped.x, 0.25f);
        EXPECT_NEAR(now.z, stepped.z, 0.25f);
        EXPECT_FALSE(end->ExitRequested());
    }
    // Walked on toward the balloon, into the exit zone: the exit is asked for.
    const Vector3 inside = at + toRoad * 2.0f;
    hero->SetPosition(inside.x, at.y + 0.5f, inside.z);
    harness.RunMs(100);
    EXPECT_TRUE(end->ExitRequested());
}

INSTANTIATE_TEST_SUITE_P(DemoLevels, DemoLevelEnd, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelRoad>& info) { return std::string(info.param.level); });
