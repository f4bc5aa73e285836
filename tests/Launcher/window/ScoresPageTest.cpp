// The scores page with real widgets: the report kinds and the lists each needs, every
// report written from the score log, opened through the desktop's opener and shown by
// a real browser (headless Chromium) as a picture kept in <build>/screenshots, names
// that must stay text, and the files that can be missing or unwritable.
#include "BuildPaths.h"
#include "LauncherWindowFixture.h"

#include "../HtmlTokens.h"
#include "../ReportFixture.h"
#include "HeadlessBrowser.h"

#include "Launcher/SessionController.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/ReportKind.h"
#include "Platform/FileLock.h"
#include "Launcher/window/ScoresPage.h"

#include <QSet>

#include <memory>

namespace window_test {
namespace {

namespace fs = std::filesystem;

// The installation's report frame and pictures, as the build laid them out.
void CopyReportContent(const InstallationFolder& install)
{
    const fs::path from = GLOWMARSH_INSTALL_DIR;
    for (const char* file : {"Data/Profiles/Head.dat", "Data/Profiles/Tail.dat", "Data/Profiles/Images/BronzeAward.png",
                             "Data/Profiles/Images/SilverAward.png", "Data/Profiles/Images/GoldAward.png",
                             "Data/Profiles/Images/QuillonAward.png", "Help/Images/Bars/Divider_End_L.png",
                             "Help/Images/Bars/Divider_Skin.png", "Help/Images/Bars/Divider_End_R.png"}) {
        fs::create_directories((install / file).parent_path());
        fs::copy_file(from / file, install / file, fs::copy_options::overwrite_existing);
    }
}

class ScoresPageTest : public LauncherWindowTest {
protected:
    // One browser for the suite: its start costs far more than a page.
    static void SetUpTestSuite() { s_browser = std::make_unique<Browser>(); }
    static void TearDownTestSuite() { s_browser.reset(); }
    static Browser& SharedBrowser() { return *s_browser; }

    void LayOut(bool hostile)
    {
        report_fixture::LayOut(m_install, hostile);
        CopyReportContent(m_install);
    }
    ScoresPage& OpenScores()
    {
        Open();
        ClickColumn(LauncherPage::Scores);
        return Window().Scores();
    }
    // Chooses a report as a player does; a per-level report on the fixture's mission
    // and its first level.
    void ChooseReport(ReportKind kind)
    {
        ScoresPage& page = Window().Scores();
        Choose(page.ReportList(), InfoOf(kind).listText);
        if (InfoOf(kind).perLevel) {
            // The mission afresh: choosing a kind leaves the mission but not its level list.
            Choose(page.MissionList(), "<Select Mission>");
            Choose(page.MissionList(), report_fixture::kMission);
            Choose(page.LevelList(), page.LevelList().itemText(1));
        }
    }
    std::string WrittenPage(ReportKind kind) const
    {
        const std::vector<uint8_t> bytes = m_install.Read(std::string("Data/Profiles/") + FileName(kind));
        return std::string(bytes.begin(), bytes.end());
    }
    static std::string FileName(ReportKind kind)
    {
        const std::string file = InfoOf(kind).file;
        return file.substr(file.rfind('\\') + 1);
    }
    static size_t Rows(const std::string& page)
    {
        size_t rows = 0;
        for (size_t at = page.find("\n\t<tr>"); at != std::string::npos; at = page.find("\n\t<tr>", at + 1))
            ++rows;
        return rows - 5;  // less the headings, dividers and spacers
    }

    RecordingOpener m_opener;
    static inline std::unique_ptr<Browser> s_browser;
};

TEST_F(ScoresPageTest, ThePagePlacesItsControlsOnlyWhenThereArePlayers)
{
    ScoresPage& empty = OpenScores();
    EXPECT_FALSE(empty.ReportList().isVisible());
    EXPECT_FALSE(empty.HighScoreButton().isVisible());
    m_window.reset();

    LayOut(false);
    ScoresPage& page = OpenScores();
    EXPECT_EQ(page.ReportList().geometry(), QRect(225, 36, 160, 20));
    EXPECT_EQ(page.PlayerList().geometry(), QRect(225, 105, 200, 20));
    EXPECT_EQ(page.MissionList().geometry(), QRect(225, 155, 200, 20));
    EXPECT_EQ(page.LevelList().geometry(), QRect(225, 205, 200, 20));
    EXPECT_EQ(page.ReportButton().geometry(), QRect(226, 256, 198, 28));
    EXPECT_EQ(page.HighScoreButton().geometry(), QRect(226, 300, 198, 28));
    EXPECT_EQ(Entries(page.ReportList()), (std::vector<std::string>{"My Current Mission Status", "All My Scores",
                                                                     "My Scores Per Level", "Top 10 Scores Per Level"}));
    EXPECT_EQ(Entries(page.MissionList()),
              (std::vector<std::string>{"<Select Mission>", report_fixture::kMission, kDemoMission}));
    EXPECT_TRUE(page.ReportReady());
    KeepScreenshot("scores_page");
}

TEST_F(ScoresPageTest, EachKindEnablesTheListsItNeeds)
{
    LayOut(false);
    ScoresPage& page = OpenScores();
    struct Case {
        ReportKind kind;
        bool players, missions, ready;
    };
    const Case cases[] = {
        {ReportKind::MyScoresPerLevel, true, true, false},
        {ReportKind::TopScoresPerLevel, false, true, false},
        {ReportKind::AllMyScores, true, false, true},
        {ReportKind::CurrentMissionStatus, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InfoOf(c.kind).listText);
        Choose(page.ReportList(), InfoOf(c.kind).listText);
        EXPECT_EQ(page.PlayerList().isEnabled(), c.players);
        EXPECT_EQ(page.MissionList().isEnabled(), c.missions);
        EXPECT_FALSE(page.LevelList().isEnabled());
        EXPECT_EQ(page.ReportReady(), c.ready);
        EXPECT_EQ(page.PlayerList().currentIndex(), c.players ? 0 : -1);
    }
    // A level makes a per-level report ready; another mission asks for a level again,
    // so no report of the earlier mission's level can be asked for by mistake.
    Choose(page.ReportList(), "Top 10 Scores Per Level");
    Choose(page.MissionList(), report_fixture::kMission);
    EXPECT_EQ(Entries(page.LevelList()), (std::vector<std::string>{"<Select Level>", " 1 - Into the Marsh",
                                                                    " 2 - Sunken Paths", " 3 - The Deep Cavern"}));
    EXPECT_FALSE(page.ReportReady());
    Choose(page.LevelList(), " 2 - Sunken Paths");
    EXPECT_TRUE(page.ReportReady());
    Choose(page.MissionList(), QString::fromStdString(kDemoMission));
    EXPECT_FALSE(page.ReportReady());
    EXPECT_EQ(page.LevelList().currentText().toStdString(), "<Select Level>");
    Click(page.ReportButton());
    EXPECT_TRUE(m_opener.opened.empty());
}

// Every kind through the page: the file in Data\Profiles, opened by its game path, and
// the browser's picture of it kept for a person to look at.
TEST_F(ScoresPageTest, EachReportIsWrittenOpenedAndShownByABrowser)
{
    LayOut(false);
    OpenScores();
    struct Case {
        ReportKind kind;
        size_t rows;
    };
    const Case cases[] = {{ReportKind::CurrentMissionStatus, 4}, {ReportKind::AllMyScores, 9},
                          {ReportKind::MyScoresPerLevel, 5}, {ReportKind::TopScoresPerLevel, 10}};
    Browser& browser = SharedBrowser();
    for (const Case& c : cases) {
        SCOPED_TRACE(InfoOf(c.kind).listText);
        m_opener.opened.clear();
        ChooseReport(c.kind);
        Click(Window().Scores().ReportButton());
        ASSERT_EQ(m_opener.opened, std::vector<std::string>{InfoOf(c.kind).file});
        const std::string page = WrittenPage(c.kind);
        EXPECT_EQ(page.rfind("<html>", 0), 0u);  // framed by the installation's Head.dat
        EXPECT_NE(page.find("</body>\n</html>"), std::string::npos);
        EXPECT_EQ(Rows(page), c.rows);

        const fs::path png = fs::path(GLOWMARSH_SCREENSHOT_DIR) / ("report_" + fs::path(FileName(c.kind)).stem().string() + ".png");
        fs::create_directories(png.parent_path());
        fs::remove(png);
        if (!browser.Screenshot(m_install / ("Data/Profiles/" + FileName(c.kind)), png)) {
            GTEST_SKIP() << "The reports are written; their pictures are not: " << browser.why.toStdString();
        }
        QImage shot(QString::fromStdString(png.string()));
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), QSize(820, 640));
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 50);  // text, award pictures and the bar, not an empty page
    }
}

// A player and a level named with markup, quotes and bytes beyond ASCII: the browser
// builds the same table from the page and shows the names as text.
TEST_F(ScoresPageTest, HostileNamesStayTextInTheBrowser)
{
    LayOut(true);
    OpenScores();
    ChooseReport(ReportKind::TopScoresPerLevel);
    Click(Window().Scores().ReportButton());
    const std::string page = WrittenPage(ReportKind::TopScoresPerLevel);
    ASSERT_FALSE(page.empty());
    for (const html_tokens::Token& token : html_tokens::Tokenize(page))
        EXPECT_NE(token.name, "script");
    Browser& browser = SharedBrowser();
    const QByteArray dom = browser.Dom(m_install / "Data/Profiles/Top10ScoreLevel.html");
    if (!browser.why.isEmpty())
        GTEST_SKIP() << browser.why.toStdString();
    EXPECT_FALSE(dom.contains("<script"));
    EXPECT_EQ(dom.count("<tr>"), 15);
    EXPECT_TRUE(dom.contains("&lt;b&gt;Ann&lt;/b&gt; &amp; \"Co\" 'x' \xC3\xA9\xE2\x82\xAC"));
    EXPECT_TRUE(dom.contains("Into &lt;script&gt;alert(1)&lt;/script&gt; &amp; \"the\" Marsh \xC3\xBC\xE2\x84\xA2"));
    browser.Screenshot(m_install / "Data/Profiles/Top10ScoreLevel.html",
                       fs::path(GLOWMARSH_SCREENSHOT_DIR) / "report_hostile_names.png");
}

TEST_F(ScoresPageTest, WithoutThePlayerFileNoPlayersReportIsWritten)
{
    LayOut(false);
    OpenScores();
    fs::remove(m_install / "Data/Profiles/U.dbf");
    ChooseReport(ReportKind::AllMyScores);
    Click(Window().Scores().ReportButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_EQ(m_boxes.Shown()[0].text, "Could not find User Database");
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/AllMyScores.html"));
    EXPECT_TRUE(m_opener.opened.empty());
    // The top ten needs no player file: its rows go without names.
    m_boxes.Clear();
    ChooseReport(ReportKind::TopScoresPerLevel);
    Click(Window().Scores().ReportButton());
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(Rows(WrittenPage(ReportKind::TopScoresPerLevel)), 10u);
}

// A report goes into Data\Profiles only while this launcher holds the folder: while
// another launcher holds it, the box says so and nothing is written or opened; once it
// has let go, the report is written as ever.
TEST_F(ScoresPageTest, NoReportIsWrittenWhileAnotherLauncherHoldsTheFolder)
{
    LayOut(false);
    OpenScores();
    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    Click(Window().Scores().ReportButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, launcher_texts::kAnotherLauncherRecording);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/CurrentStatus.html"));
    EXPECT_TRUE(m_opener.opened.empty());

    other.Release();
    m_boxes.Clear();
    Click(Window().Scores().ReportButton());
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(fs::exists(m_install / "Data/Profiles/CurrentStatus.html"));
    EXPECT_EQ(m_opener.opened, std::vector<std::string>{InfoOf(ReportKind::CurrentMissionStatus).file});
}

// A report that cannot be written is said so; the older page of that kind is not shown
// as if it were new.
TEST_F(ScoresPageTest, AReportThatCannotBeWrittenIsNotOpened)
{
    LayOut(false);
    OpenScores();
    fs::create_directories(m_install / "Data/Profiles/CurrentStatus.html");
    Click(Window().Scores().ReportButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_NE(m_boxes.Shown()[0].text.find("CurrentStatus.html"), std::string::npos);
    EXPECT_TRUE(m_opener.opened.empty());
}

// A report that goes wrong says so only once the folder is let go: while its box waits
// for OK, another launcher takes the folder at once.
TEST_F(ScoresPageTest, ABoxOfTheReportLeavesTheFolderFree)
{
    struct Case {
        const char* what;
        ReportKind kind;
        const char* spoiled;  // made a folder, or removed once the report is chosen
        bool folder;
        const char* box;
    };
    const std::string mission = "Data/Levels/" + std::string(report_fixture::kMission) + ".ldb";
    const Case cases[] = {
        {"the report cannot be written", ReportKind::CurrentMissionStatus, "Data/Profiles/CurrentStatus.html", true,
         nullptr},
        {"the mission is gone", ReportKind::TopScoresPerLevel, mission.c_str(), false, launcher_texts::kNoLevelDatabase},
        {"the player file is gone", ReportKind::AllMyScores, "Data/Profiles/U.dbf", false,
         launcher_texts::kNoUserDatabase},
    };
    LayOut(false);
    OpenScores();
    std::vector<FileLock::Outcome> taken;
    m_boxes.whileShown = [&taken](const ShownBox&) {
        FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
        taken.push_back(other.Acquire());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        taken.clear();
        ChooseReport(c.kind);
        if (c.folder)
            fs::create_directories(m_install / c.spoiled);
        else
            fs::remove(m_install / c.spoiled);
        Click(Window().Scores().ReportButton());
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
        if (c.box)
            EXPECT_EQ(m_boxes.Shown()[0].text, c.box);
        EXPECT_EQ(taken, std::vector<FileLock::Outcome>{FileLock::Outcome::Held});
    }
    EXPECT_TRUE(m_opener.opened.empty());
}

TEST_F(ScoresPageTest, AMissionThatCannotBeReadSendsTheListBack)
{
    LayOut(false);
    ScoresPage& page = OpenScores();
    Choose(page.ReportList(), "My Scores Per Level");
    fs::remove(m_install / ("Data/Levels/" + std::string(report_fixture::kMission) + ".ldb"));
    Choose(page.MissionList(), report_fixture::kMission);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Could not open Level Database File");
    EXPECT_EQ(page.MissionList().currentIndex(), 0);
    EXPECT_EQ(page.LevelList().count(), 0);
}

}  // namespace
}  // namespace window_test
