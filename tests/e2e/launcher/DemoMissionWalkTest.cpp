// The whole system, the demo mission from end to end: a new player, from the launcher's
// window, plays every record of the mission in its order. The story is read with keys
// and the tutorial declined; each level the launcher starts by itself is replayed from
// its route on the test clock (the launcher hands the game its own environment, which
// the test sets before the game before it ends) and won; the medal screen, on the test
// clock, is left with keys, and the credits roll to their end on the test clock. Then
// the launcher's score log holds one record per level with the medals its thresholds
// give, and the mission's score report renders in headless Chromium.
#include "e2e/launcher/LauncherPlaysTheGame.h"

#include "Launcher/LevelDbRecord.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/ReportKind.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/window/ScoresPage.h"
#include "Launcher/window/HeadlessBrowser.h"
#include "e2e/routes/DemoRoutes.h"
#include "support/HangBound.h"

#include <QImage>
#include <QSet>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace window_test {
namespace {

namespace fs = std::filesystem;

class DemoMissionWalk : public LauncherPlaysTheGame {
protected:
    DemoMissionWalk()
    {
        // The score reports' frame and pictures, as the installation has them.
        const fs::path demo(GLOWMARSH_INSTALL_DIR);
        for (const char* folder : {"Data/Profiles", "Help/Images"})
            if (fs::exists(demo / folder)) {
                fs::create_directories((m_install / folder).parent_path());
                fs::copy(demo / folder, m_install / folder,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            }
    }

    // The game of the next record, when it is a level, replays its route; the credits
    // and the medal screen run on the test clock. The variables the launcher passes on
    // are set while this record's game runs. Anything else is played with keys in real
    // time.
    void ArrangeTheNext(const LevelDbRecord* next, size_t index)
    {
        m_replay.reset();
        m_clock.reset();
        if (next != nullptr && IsCredits(*next)) {
            // The credits roll for a hundred seconds of the game's time and end by
            // themselves: on the test clock's longest frames they are over in a few
            // hundred frames, however loaded the machine.
            m_clock.emplace(kCreditsFrameMs);
            return;
        }
        if (next != nullptr && mission_road::PlaysMissionComplete(next->playFile)) {
            // The medal screen takes Jump after 14 s of its play time: on the test clock
            // that comes in 140 frames, where in real time the game drew frames for
            // 14 s on a core the other tests wanted.
            m_clock.emplace(kMedalScreenFrameMs);
            return;
        }
        if (next == nullptr || !next->IsLevel())
            return;
        const std::optional<DemoRoutes::Route> route = DemoRoutes::For(next->playFile);
        if (!route) {
            ADD_FAILURE() << "no route for " << next->playFile;
            return;
        }
        m_replay.emplace(m_install / ("route" + std::to_string(index) + ".txt"), route->script, route->frameMs);
    }

    // The credits end by themselves.
    void WatchTheCredits()
    {
        const pid_t credits = Window().Game().Pid();
        ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != credits || !Window().Session().InPlay(); },
                            HangBound::UntilTestDeadlineMs()))
            << "the credits did not end";
    }

    // A level replayed from its route, until its game has gone (and the launcher has
    // started the next record). A loaded machine plays the frames slower, never
    // otherwise: the replay may take as long as the test has.
    void WinTheReplayedLevel()
    {
        const pid_t level = Window().Game().Pid();
        ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != level || !Window().Session().InPlay(); },
                            HangBound::UntilTestDeadlineMs()))
            << "the replayed level did not end";
    }

    // The medal screen (or any other screen of the mission's own): Jump until the game
    // has gone.
    void LeaveTheScreen()
    {
        const pid_t screen = Window().Game().Pid();
        ASSERT_TRUE(m_gameWindow.Focus(screen, HangBound::OneWaitMs()));
        ASSERT_TRUE(m_gameWindow.PressUntil(
            "j", [&] { return Window().Game().Pid() != screen || !Window().Session().InPlay(); }, HangBound::OneWaitMs()))
            << "the screen stayed";
    }

    static constexpr int kCreditsFrameMs = 500;
    static constexpr int kMedalScreenFrameMs = 100;
    static bool IsCredits(const LevelDbRecord& record) { return record.playFile == "Credits.map"; }
    static bool IsTutorialChoice(const LevelDbRecord& record) { return record.playFile == "Tutorial.bml"; }
    static bool IsStory(const LevelDbRecord& record)
    {
        return record.playFile.size() > 4 && record.playFile.substr(record.playFile.size() - 4) == ".bml";
    }

    RecordingOpener m_opener;
    // What the game of the record now arranged runs on, if not the keyboard in real time.
    std::optional<TestClock> m_clock;
    std::optional<Replay> m_replay;
};

}  // namespace

TEST_F(DemoMissionWalk, ANewPlayerPlaysTheDemoMissionFromItsStoryToTheMedalScreen)
{
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load(MissionDatabase::PathOf(kDemoMission), mission), StoreStatus::Ok);
    const std::vector<LevelDbRecord>& records = mission.Records();
    ASSERT_FALSE(records.empty());

    ArrangeTheNext(&records.front(), 0);
    const int64_t started = std::time(nullptr);
    NewPlayerPlays(kDemoMission);
    const RecordId attempt = AnnOnDisk().attemptId;
    ASSERT_NE(attempt, RecordId{});

    std::vector<const LevelDbRecord*> levels;
    for (size_t index = 0; index < records.size(); ++index) {
        const LevelDbRecord& record = records[index];
        SCOPED_TRACE(record.playFile);
        ASSERT_TRUE(Window().Session().InPlay()) << "the launcher did not start the record";
        EXPECT_TRUE(Window().isMinimized());
        EXPECT_EQ(AnnOnDisk().currentLevelId, record.levelId);
        const SessionRequest request = Window().Session().Request();
        EXPECT_EQ(request.sessionFile, record.playFile);
        if (mission_road::PlaysMissionComplete(record.playFile)) {
            // The medal screen: the run's level scores summed, and each threshold summed
            // over the mission's levels.
            std::vector<ScoreRecord> scores;
            ScoreStore().Load(scores);
            const AwardThresholds summed = mission_road::SummedThresholds(mission);
            EXPECT_EQ(request.carriedPoints, mission_road::RunTotal(scores, attempt));
            EXPECT_EQ(request.bronzeScore, summed.bronze);
            EXPECT_EQ(request.greenScore, summed.green);
        } else if (record.IsLevel()) {
            EXPECT_EQ(request.carriedPoints, AnnOnDisk().missionScore);
            EXPECT_EQ(request.bronzeScore, record.thresholds.bronze);
            EXPECT_EQ(request.greenScore, record.thresholds.green);
        }

        const LevelDbRecord* next = index + 1 < records.size() ? &records[index + 1] : nullptr;
        ArrangeTheNext(next, index + 1);
        if (record.IsLevel()) {
            ASSERT_NO_FATAL_FAILURE(WinTheReplayedLevel());
            levels.push_back(&record);
            // Won: recorded, and the player moved on.
            std::vector<ScoreRecord> scores;
            ScoreStore().Load(scores);
            ASSERT_EQ(scores.size(), levels.size()) << "no score record: the level was not won";
            EXPECT_EQ(scores.back().levelId, record.levelId);
        } else if (IsTutorialChoice(record)) {
            ASSERT_NO_FATAL_FAILURE(DeclineTheTutorial());
        } else if (IsCredits(record)) {
            ASSERT_NO_FATAL_FAILURE(WatchTheCredits());
        } else if (IsStory(record)) {
            ASSERT_NO_FATAL_FAILURE(ReadTheStory());
        } else {
            ASSERT_NO_FATAL_FAILURE(LeaveTheScreen());
        }
    }
    const int64_t ended = std::time(nullptr);

    // The mission is over: the window back on the new-game page, Ann's mission complete.
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs()));
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    const PlayerRecord ann = AnnOnDisk();
    EXPECT_EQ(ann.currentLevelId, kMissionCompleteLevelId);

    // One score record per level, in the mission's order: Ann's, of this run, the
    // level's time, won with time left, and the medals the level's thresholds give.
    std::vector<ScoreRecord> scores;
    ASSERT_EQ(ScoreStore().Load(scores), StoreStatus::Ok);
    ASSERT_EQ(scores.size(), levels.size());
    int32_t total = 0;
    for (size_t n = 0; n < levels.size(); ++n) {
        const LevelDbRecord& level = *levels[n];
        const ScoreRecord& score = scores[n];
        SCOPED_TRACE(level.playFile);
        EXPECT_EQ(score.playerId, ann.playerId);
        EXPECT_EQ(score.attemptId, attempt);
        EXPECT_EQ(score.levelId, level.levelId);
        EXPECT_GE(score.datePlayed, started);
        EXPECT_LE(score.datePlayed, ended);
        EXPECT_GT(score.levelScore, 0);
        EXPECT_EQ(score.timeLimitMs, level.levelTimeSec * 1000);
        EXPECT_GT(score.timeLeftMs, 0);
        EXPECT_EQ(score.bronzeAward, score.levelScore > level.thresholds.bronze ? 1 : 0);
        EXPECT_EQ(score.silverAward, score.levelScore > level.thresholds.silver ? 1 : 0);
        EXPECT_EQ(score.goldAward, score.levelScore > level.thresholds.gold ? 1 : 0);
        EXPECT_EQ(score.greenAward, score.levelScore > level.thresholds.green ? 1 : 0);
        EXPECT_EQ(score.uploaded, 0);
        std::printf("%s: %d points, %d ms left, medals %d%d%d%d\n", level.playFile.c_str(), score.levelScore,
                    score.timeLeftMs, score.bronzeAward, score.silverAward, score.goldAward, score.greenAward);
        total = mission_road::AddClamped(total, score.levelScore);
    }
    EXPECT_EQ(ann.missionScore, total);

    // The mission's score report, from the scores page: a row for each level, every
    // level's title in it, and a browser shows it.
    ClickColumn(LauncherPage::Scores);
    Choose(Window().Scores().ReportList(), InfoOf(ReportKind::CurrentMissionStatus).listText);
    Click(Window().Scores().ReportButton());
    const std::string file = InfoOf(ReportKind::CurrentMissionStatus).file;
    ASSERT_EQ(m_opener.opened, std::vector<std::string>{file});
    const fs::path page = m_install / ("Data/Profiles/" + file.substr(file.rfind('\\') + 1));
    Browser browser;
    const QByteArray dom = browser.Dom(page);
    ASSERT_TRUE(browser.why.isEmpty()) << browser.why.toStdString();
    EXPECT_EQ(dom.count("<tr>"), static_cast<qsizetype>(levels.size() + 5)) << "a row for each level";
    for (const LevelDbRecord* level : levels)
        EXPECT_TRUE(dom.contains(QByteArray::fromStdString(level->title))) << level->title;
    const fs::path png = fs::path(GLOWMARSH_SCREENSHOT_DIR) / "demo_mission_walk_report.png";
    fs::create_directories(png.parent_path());
    fs::remove(png);
    ASSERT_TRUE(browser.Screenshot(page, png)) << browser.why.toStdString();
    const QImage shot(QString::fromStdString(png.string()));
    ASSERT_FALSE(shot.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 50) << "text, award pictures and the bar, not an empty page";
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace window_test
