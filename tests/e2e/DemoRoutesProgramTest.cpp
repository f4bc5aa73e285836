// Each demo level's winning route replayed on the real game, started the way the
// launcher starts that level of the demo mission (its record's file and thresholds,
// points carried in from earlier levels) with the level's fly-over in place: from the
// game's first frame through the objectives screen to the level won, the game ending
// with the victory marker and a score that the launcher records.
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRecord.h"
#include "e2e/PlayedLevel.h"
#include "e2e/routes/DemoRoutes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMission = "Data/Levels/Stagecraze - Full Version.ldb";
// Points a player brings in from the levels before: the route must not depend on them.
constexpr int32_t kCarriedPoints = 4321;

class DemoRoute : public PlayedLevel, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        m_capturePrefix = "demo_route_";
        PlayedLevel::SetUp();
        if (IsSkipped())
            return;
        // The launcher's installation has the fly-over's camera file: so does this one.
        const fs::path flyOver = "Data/Levels/Level01_FlyOver.cam";
        fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / flyOver, m_install / flyOver,
                      fs::copy_options::overwrite_existing);
    }

    // The demo mission's record that plays `mapName`; null when none does.
    static const LevelDbRecord* RecordOf(const MissionDatabase& mission, const std::string& mapName)
    {
        for (const LevelDbRecord& record : mission.Records())
            if (record.playFile == mapName)
                return &record;
        return nullptr;
    }

    // The last picture the route left, kept to look at when the level was not won.
    void KeepLastPicture(const DemoRoutes::Route& route)
    {
        if (route.script.Shots() == 0)
            return;
        if (const std::optional<Capture> last = Screenshot(route.script.Shots() - 1, std::chrono::seconds(1)))
            Keep(*last, fs::path(GetParam()).stem().string() + "_last");
    }
};

}  // namespace

TEST_P(DemoRoute, WinsItsLevel)
{
    const std::string mapName = GetParam();
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load((fs::path(GLOWMARSH_INSTALL_DIR) / kMission).string(), mission), StoreStatus::Ok);
    const LevelDbRecord* record = RecordOf(mission, mapName);
    ASSERT_NE(record, nullptr) << mapName << " is not in the demo mission";
    const std::optional<DemoRoutes::Route> route = DemoRoutes::For(mapName);
    ASSERT_TRUE(route) << "no route for " << mapName;

    PlayerRecord player;
    player.missionScore = kCarriedPoints;
    const SessionRequest request = mission_road::MissionRequest(*record, mission, player, {});
    ASSERT_EQ(request.carriedPoints, kCarriedPoints);
    ASSERT_TRUE(PlayScripted(request, route->script.Text(), route->frameMs)) << Stderr();

    // A loaded machine plays the frames slower, never otherwise: a second a frame is
    // far more than any run has needed.
    const int deadlineMs = route->script.Frame() * 1000;
    const bool ended = m_game.WaitExit(deadlineMs).has_value();
    if (!ended || Markers() != std::set<std::string>{"vict.tmp"})
        KeepLastPicture(*route);
    ASSERT_TRUE(ended) << "the game was still running at the route's end" << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"}) << Stderr();
    const std::vector<int32_t> fields = ScoreFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_GT(fields[0], 0) << "the level's score";
    EXPECT_EQ(fields[1], record->levelTimeSec * 1000) << "the level's time";
    EXPECT_GT(fields[2], 0) << "won in time";
}

INSTANTIATE_TEST_SUITE_P(DemoLevels, DemoRoute,
                         ::testing::Values("Level01.map", "Level02.map", "Level03.map", "Level06.map"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).stem().string();
                         });
