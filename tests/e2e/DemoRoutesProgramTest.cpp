// Each demo level's winning route replayed on the real game, started the way the
// launcher starts that level of the demo mission (its record's file and thresholds,
// points carried in from earlier levels) with the level's fly-over in place: from the
// game's first frame through the objectives screen to the level won, the game ending
// with the victory marker and a score that the launcher records.
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRecord.h"
#include "e2e/PlayedLevel.h"
#include "e2e/routes/DemoRoutes.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
        // Judged by how the level ends: nothing is drawn, unless it does not end in a win.
        m_drawn = Drawn::Nothing;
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

    // The route's last picture, kept to look at when the level was not won: the replay
    // drew nothing, so the route is played again with its pictures drawn, until the
    // picture comes or the game ends (a second a frame at most, and never past the
    // test's deadline).
    void KeepLastPicture(const SessionRequest& request, const DemoRoutes::Route& route)
    {
        const int last = route.script.Shots() - 1;
        if (last < 0)
            return;
        m_game.Signal(SIGKILL);
        m_game.WaitExit(HangBound::OneWaitMs());
        fs::remove_all(m_install / "ScreenShots");
        m_drawn = Drawn::Pictures;
        if (!StartScripted(request, route.script.Text(), route.frameMs))
            return;
        const auto deadline = std::chrono::steady_clock::now() +
                              std::min<std::chrono::milliseconds>(std::chrono::seconds(route.script.Frame()),
                                                                  HangBound::UntilTestDeadline());
        while (std::chrono::steady_clock::now() < deadline) {
            const bool ended = Ended();
            if (const std::optional<Capture> picture = Screenshot(last, std::chrono::seconds(1))) {
                Keep(*picture, fs::path(GetParam()).stem().string() + "_last");
                return;
            }
            if (ended)
                return;
        }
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

    // A loaded machine plays the frames slower, never otherwise: the route may take
    // until the test's deadline.
    const bool ended = m_game.WaitExit(HangBound::UntilTestDeadlineMs()).has_value();
    const std::set<std::string> markers = Markers();
    const std::string stderrText = Stderr();
    const std::vector<int32_t> fields = ScoreFields();
    if (!ended || markers != std::set<std::string>{"vict.tmp"})
        KeepLastPicture(request, *route);
    ASSERT_TRUE(ended) << "the game was still running at the route's end" << stderrText;
    EXPECT_EQ(markers, std::set<std::string>{"vict.tmp"}) << stderrText;
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_GT(fields[0], 0) << "the level's score";
    EXPECT_EQ(fields[1], record->levelTimeSec * 1000) << "the level's time";
    EXPECT_GT(fields[2], 0) << "won in time";
}

// What a replay leaves: its markers, the score file's bytes and its pictures.
struct ReplayEnd {
    std::set<std::string> markers;
    std::string score;
    std::vector<Capture> pictures;
};

// Frames nobody looks at may go undrawn because drawing decides nothing: a route played
// with every frame drawn and played again with only its pictures' frames drawn ends the
// same way, with the same score file, and its pictures are the same to the pixel.
class RouteDrawing : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "route_drawing_";
        PlayedLevel::SetUp();
    }

    ReplayEnd Replay(const SessionRequest& request, const std::string& script, int shots, int frameMs,
                     bool everyFrame)
    {
        for (const char* left : {"Data/Profiles/vict.tmp", "Data/Profiles/lose.tmp", "Data/Profiles/quit.tmp",
                                 "Data/Profiles/score.tmp"})
            fs::remove(m_install / left);
        fs::remove_all(m_install / "ScreenShots");
        m_drawn = everyFrame ? Drawn::EveryFrame : Drawn::Pictures;
        ReplayEnd end;
        EXPECT_TRUE(PlayScripted(request, script, frameMs)) << Stderr();
        EXPECT_TRUE(m_game.WaitExit(HangBound::UntilTestDeadlineMs()).has_value()) << "the game was still running" << Stderr();
        end.markers = Markers();
        end.score = Text("Data/Profiles/score.tmp");
        end.pictures = Screenshots(shots, HangBound::UntilTestDeadline());
        return end;
    }
};

TEST_F(RouteDrawing, ARouteEndsAlikeWithEveryFrameDrawnOrOnlyItsPictures)
{
    // The third level's route: pictures on the road, at the cage and on to the end.
    const std::string mapName = "Level03.map";
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load((fs::path(GLOWMARSH_INSTALL_DIR) / kMission).string(), mission), StoreStatus::Ok);
    const LevelDbRecord* record = nullptr;
    for (const LevelDbRecord& candidate : mission.Records())
        if (candidate.playFile == mapName)
            record = &candidate;
    ASSERT_NE(record, nullptr);
    const std::optional<DemoRoutes::Route> route = DemoRoutes::For(mapName);
    ASSERT_TRUE(route);
    const int shots = route->script.Shots();
    ASSERT_GT(shots, 0);

    PlayerRecord player;
    player.missionScore = kCarriedPoints;
    const SessionRequest request = mission_road::MissionRequest(*record, mission, player, {});
    const std::string& script = route->script.Text();
    const ReplayEnd drawn = Replay(request, script, shots, route->frameMs, true);
    const ReplayEnd skipped = Replay(request, script, shots, route->frameMs, false);

    EXPECT_EQ(drawn.markers, std::set<std::string>{"vict.tmp"}) << Stderr();
    EXPECT_EQ(skipped.markers, drawn.markers);
    ASSERT_EQ(drawn.score.size(), SessionResult::kSize);
    EXPECT_EQ(skipped.score, drawn.score) << "the score file";
    ASSERT_EQ(drawn.pictures.size(), static_cast<size_t>(shots)) << Stderr();
    ASSERT_EQ(skipped.pictures.size(), drawn.pictures.size()) << Stderr();
    for (size_t n = 0; n < drawn.pictures.size(); ++n) {
        Keep(drawn.pictures[n], "drawn_" + std::to_string(n));
        Keep(skipped.pictures[n], "skipped_" + std::to_string(n));
        EXPECT_TRUE(skipped.pictures[n].rgb == drawn.pictures[n].rgb)
            << "picture " << n << ": " << PixelsApart(drawn.pictures[n], skipped.pictures[n]) << " pixels apart";
    }
}

INSTANTIATE_TEST_SUITE_P(DemoLevels, DemoRoute,
                         ::testing::Values("Level01.map", "Level02.map", "Level03.map", "Level05.map", "Level06.map"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).stem().string();
                         });
