// The score reports: which records each kind shows and in which order, the values of
// a row, the page byte for byte against golden files, and names that would break a
// page if they were written into it as they are.
#include "Base/DifficultyNames.h"
#include "BuildPaths.h"
#include "Launcher/HtmlText.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/ReportPage.h"
#include "Launcher/ScoreReport.h"
#include "Launcher/Windows1252.h"

#include "HtmlTokens.h"
#include "ReportFixture.h"
#include "SoleWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The golden files lie in the source tree, so an update run rewrites the very files that later
// runs compare with.
const fs::path kGoldenFolder = fs::path(GLOWMARSH_SOURCE_DIR) / "tests/Launcher/golden";

// Dates are local: the tests fix the zone.
class UtcZone {
public:
    // Sets TZ for the whole process and keeps the earlier value for the destructor. Tests that
    // expect a date need this object alive while the rows are made.
    UtcZone()
    {
        // The value is copied into a string at once, because setenv may invalidate the pointer
        // getenv returned. An absent TZ leaves m_previous empty, which is not the same as a TZ set
        // to an empty string.
        if (const char* tz = std::getenv("TZ"))
            m_previous = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ; localtime_r, for one, is not required to
        // read it again by itself.
        tzset();
    }
    // A variable that was absent before is removed again instead of being left empty, since an
    // empty TZ has a meaning of its own.
    ~UtcZone()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

// Fills in Ann's run, Ann's id and a level whatever the kind, so one subject serves every report
// and the kind alone decides which ids matter. The heading text names the first level even when
// another levelId is passed.
ReportSubject SubjectFor(ReportKind kind, const char* levelId = "L1")
{
    ReportSubject subject;
    subject.kind = kind;
    subject.attemptId = RecordIdFromText("RUNANN01");
    subject.playerId = RecordIdFromText("PANN0001");
    subject.levelId = RecordIdFromText(levelId);
    subject.levelText = " 1 - Into the Marsh";
    return subject;
}

// Reduces rows to their ids in the order given, so one comparison checks both the selection and
// the sorting, and a failure prints readable ids.
std::vector<std::string> RecordIds(const std::vector<ScoreRecord>& rows)
{
    std::vector<std::string> ids;
    for (const ScoreRecord& r : rows)
        ids.push_back(RecordIdText(r.recordId));
    return ids;
}

class ScoreReportTest : public testing::Test {
protected:
    // Lays out the mission, players, log and page frame on disk, then reads them back through
    // ReadSources, so tests work on what the files hold. Call it once per test: the players and
    // scores are appended, and a second call would append them again.
    ReportSources Sources(bool hostile)
    {
        report_fixture::LayOut(m_install, hostile);
        m_install.Write("Data/Profiles/Head.dat", "<html><body bgcolor=\"#000000\">\n");
        m_install.Write("Data/Profiles/Tail.dat", "\n</body></html>\n");
        return score_report::ReadSources();
    }

    // Declared first, so UTC is in force before the folder is made and until after it is gone.
    UtcZone m_zone;
    InstallationFolder m_install;
};

TEST_F(ScoreReportTest, EachKindSelectsItsRecordsInItsOrder)
{
    const std::vector<ScoreRecord> scores = report_fixture::Scores();
    struct Case {
        ReportKind kind;
        std::vector<std::string> ids;
    };
    // REC00004 is Ann's too, but its run is LSELECT, so it is missing from the current mission and
    // present in the three other lists. The top ten runs 3000, 2500, 2000, four times 1500, 1200,
    // 1000, 900, which cuts the wins of 700, 100 and 50. Equal scores must keep their logged
    // order, so a sort that is not stable would break the last two lists.
    const Case cases[] = {
        // Ann's current mission run, logged order.
        {ReportKind::CurrentMissionStatus, {"REC00001", "REC00002", "REC00005", "REC00010"}},
        // Every record of Ann, logged order, single-level plays included.
        {ReportKind::AllMyScores,
         {"REC00001", "REC00002", "REC00004", "REC00005", "REC00010", "REC00013", "REC00016", "REC00017", "REC00018"}},
        // Ann on the first level, best first; her two 1500s in logged order.
        {ReportKind::MyScoresPerLevel, {"REC00004", "REC00001", "REC00018", "REC00013", "REC00010"}},
        // Thirteen wins of the level: the best ten, the four 1500s in logged order.
        {ReportKind::TopScoresPerLevel,
         {"REC00012", "REC00008", "REC00004", "REC00001", "REC00003", "REC00009", "REC00018", "REC00013", "REC00014",
          "REC00007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InfoOf(c.kind).listText);
        EXPECT_EQ(RecordIds(score_report::SelectRecords(SubjectFor(c.kind), scores)), c.ids);
    }
}

TEST_F(ScoreReportTest, APlayerWithoutAMissionRunHasNoCurrentStatus)
{
    std::vector<ScoreRecord> scores = report_fixture::Scores();
    // Both sides now hold the empty run id, so a bare comparison would match this record. An empty
    // id in the subject has to mean that there is no run to show.
    scores[0].attemptId = RecordId{};  // even a record that carries no run
    ReportSubject subject = SubjectFor(ReportKind::CurrentMissionStatus);
    subject.attemptId = RecordId{};
    EXPECT_TRUE(score_report::SelectRecords(subject, scores).empty());
}

TEST_F(ScoreReportTest, RowValuesShowTimesDatesAwardsAndLeaveUnknownLevelsOut)
{
    const ReportSources sources = Sources(false);
    const std::vector<ScoreRecord>& s = sources.scores;
    struct Case {
        size_t record;
        const char* levelTime;
        const char* timeCompleted;
        const char* date;
        int awards;
        uint8_t difficulty;
    };
    // Level times drop the part second, while completion times drop it and then add one. Record 1
    // has 3725999 / 1000 = 3725 s, or 01:02:05, and 3725998 / 1000 + 1 = 3726 s, or 01:02:06.
    // Record 4 took 59999 ms, so 59 + 1 gives the full minute. Dates move on one day per record
    // because the fixture adds 86400 seconds each time.
    const Case cases[] = {
        {0, "00:03:00", "00:02:19", "16 Apr 2008", 2, 1},  // (180000 - 42000) / 1000 + 1 = 139
        {1, "01:02:05", "01:02:06", "17 Apr 2008", 0, 2},  // 3 725 999 ms
        {2, "00:03:00", "00:02:01", "18 Apr 2008", 4, 1},
        {3, "00:03:00", "00:01:31", "19 Apr 2008", 3, 1},  // bronze and gold: three pictures
        {4, "00:01:00", "00:01:00", "20 Apr 2008", 4, 3},  // 1 ms left of 60 000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::optional<ReportRowValues> row = score_report::RowValues(s[c.record], sources);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->levelTime, c.levelTime);
        EXPECT_EQ(row->timeCompleted, c.timeCompleted);
        EXPECT_EQ(row->date, c.date);
        EXPECT_EQ(row->awards, c.awards);
        EXPECT_EQ(row->difficulty, c.difficulty);
    }
    EXPECT_EQ(score_report::RowValues(s[0], sources)->playerName, "Ann");
    EXPECT_EQ(score_report::RowValues(s[0], sources)->title, "Into the Marsh");
    EXPECT_FALSE(score_report::RowValues(s[5], sources));  // its level is in no database
}

// Extreme values as a damaged log could hold them must still give a row. The limit minus the time
// left does not fit in 32 bits here, and signed overflow is undefined in C++, so for the
// completion time only some text is asked for.
TEST_F(ScoreReportTest, DamagedTimesNeitherOverflowNorCrash)
{
    const ReportSources sources = Sources(false);
    ScoreRecord record = sources.scores[0];
    record.timeLimitMs = INT32_MIN;
    record.timeLeftMs = INT32_MAX;
    record.datePlayed = INT32_MIN;
    const std::optional<ReportRowValues> row = score_report::RowValues(record, sources);
    ASSERT_TRUE(row);
    // Division truncates toward zero and the remainder keeps the sign: -2147483648 / 1000 =
    // -2147483 s, which is -596 hours with -1883 s over, then -31 minutes and -23 seconds.
    EXPECT_EQ(row->levelTime, "-596:-31:-23");
    EXPECT_FALSE(row->timeCompleted.empty());
    // INT32_MIN seconds before 1970 falls on this day in UTC; a zone far enough ahead would show
    // the 14th.
    EXPECT_EQ(row->date, "13 Dec 1901");
}

// Compares the complete row as one string, so a changed space, attribute or tag fails. Difficulty
// 3 brings its own colour and bold type, and four awards bring four pictures, with &nbsp; between
// them but not after the last. The row's date is left unset because a status row has no date
// column.
TEST(ReportPage, TheHardStatusRowWithFourAwardsIsWrittenExactly)
{
    ReportPage page;
    ReportRowValues row;
    row.title = "T";
    row.playerName = "P";
    row.score = "S";
    row.levelTime = "L";
    row.timeCompleted = "C";
    row.difficulty = 3;
    row.awards = 4;
    page.WriteMissionStatusRow(row);
    const std::string f = "face=\"Verdana, Arial, Helvetica, sans-serif\"";
    const std::string expected =
        "\n\t<tr>\n\t\t<td width=\"200\" valign=\"top\"><p><font color=\"#00FF00\" size=\"2\" " + f +
        "><b>T</b></font></p></td>\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER><font color=\"#FFFFFF\" "
        "size=\"2\" " + f + "><b>P</b></font></p></td>\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER><font "
        "color=\"#FFFFFF\" size=\"2\" " + f + ">S</font></p></td>\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER>"
        "<font color=\"#FFFFFF\" size=\"2\" " + f + ">L</font></p></td>\n\t\t<td width=\"100\" valign=\"middle\"><p>"
        "<CENTER><font color=\"#FFFFFF\" size=\"2\" " + f + ">C</font></p></td>\n\t\t<td width=\"100\" "
        "valign=\"middle\"><p><CENTER><font color=\"#FF3600\" size=\"2\" " + f + "><b>Wumpin' Heck</b></font></p></td>\n\t\t"
        "<td width=\"100\" valign=\"middle\"><p><CENTER><img src=\"Images\\BronzeAward.png\" width=\"16\" "
        "height=\"16\" />&nbsp;<img src=\"Images\\SilverAward.png\" width=\"16\" height=\"16\" />&nbsp;<img "
        "src=\"Images\\GoldAward.png\" width=\"16\" height=\"16\" />&nbsp;<img src=\"Images\\QuillonAward.png\" "
        "width=\"16\" height=\"16\" /></p></td>\n\t</tr>";
    EXPECT_EQ(page.Html(), expected);
}

// With no awards the award cell is left out altogether: the row closes straight after the
// difficulty, with no blank cell in its place.
TEST(ReportPage, AStatusRowWithoutAwardsEndsAfterTheDifficulty)
{
    ReportPage page;
    ReportRowValues row;
    row.difficulty = 2;
    page.WriteMissionStatusRow(row);
    const std::string& html = page.Html();
    EXPECT_EQ(html.find("<b>Hard</b>"), std::string::npos);  // only the hardest is bold
    EXPECT_NE(html.find(">Hard</font></p></td>\n\t</tr>"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
}

// A report names a level's difficulty with the word the game's objectives page uses
// for it; a byte that names none is shown as the first.
TEST(ReportPage, NamesEachDifficultyAsTheGameDoes)
{
    const std::pair<uint8_t, const char*> cases[] = {{1, "Normal"}, {2, "Hard"}, {3, "Wumpin' Heck"}, {0, "Normal"}};
    for (const auto& [difficulty, name] : cases) {
        SCOPED_TRACE(name);
        ReportPage page;
        ReportRowValues row;
        row.difficulty = difficulty;
        page.WriteMissionStatusRow(row);
        // Looking for the name between > and < finds it both in bold and in plain type, since
        // either way a tag stands directly on each side.
        EXPECT_NE(page.Html().find(std::string(">") + name + "<"), std::string::npos) << page.Html();
        if (const difficulty_names::Row* game = difficulty_names::Find(difficulty)) {
            // The game's text carries the word Difficulty after the name, which is cut off here:
            // Hard Difficulty becomes Hard. A byte for which Find returns null has no game text to
            // compare and is checked on the page alone.
            EXPECT_EQ(game->objectivesText.substr(0, game->objectivesText.find(" Difficulty")), name);
        }
    }
}

// The end of a dated row: the award cell and the date, or a blank cell and the date,
// by writer and difficulty.
TEST(ReportPage, DatedRowsEndByWriterAndDifficulty)
{
    const std::string font = "size=\"2\" face=\"Verdana, Arial, Helvetica, sans-serif\">D</font></p></td>";
    struct Case {
        ReportKind kind;
        uint8_t difficulty;
        int awards;
        std::string tail;
    };
    // With awards, the date cell is 100 wide for difficulty 1 and 200 for the harder ones. All My
    // Scores keeps the date white, while the two level reports turn it green above difficulty 1.
    // Without awards the width stays 100, but the writers differ in the CENTER tag before the
    // date, and the top scores' blank cell has no align attribute. These differences are part of
    // the expected bytes, so folding the writers into one tail would fail here.
    const Case cases[] = {
        {ReportKind::AllMyScores, 1, 1, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::AllMyScores, 2, 1, "\n\t\t<td width=\"200\" align=\"center\" valign=\"middle\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::MyScoresPerLevel, 1, 2, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::MyScoresPerLevel, 3, 2, "\n\t\t<td width=\"200\" align=\"center\" valign=\"middle\"><p><font color=\"#00FF00\" " + font},
        {ReportKind::TopScoresPerLevel, 1, 3, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::TopScoresPerLevel, 2, 3, "\n\t\t<td width=\"200\" align=\"center\" valign=\"middle\"><p><font color=\"#00FF00\" " + font},
        {ReportKind::AllMyScores, 1, 0, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><CENTER><font color=\"#FFFFFF\" " + font},
        {ReportKind::AllMyScores, 3, 0, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::MyScoresPerLevel, 1, 0, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><font color=\"#FFFFFF\" " + font},
        {ReportKind::MyScoresPerLevel, 2, 0, "\n\t\t<td width=\"100\" align=\"center\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><font color=\"#00FF00\" " + font},
        {ReportKind::TopScoresPerLevel, 1, 0, "\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><CENTER><font color=\"#FFFFFF\" " + font},
        {ReportKind::TopScoresPerLevel, 3, 0, "\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER>&nbsp</p></td><td width=\"100\"><p><CENTER><font color=\"#00FF00\" " + font},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.kind).listText) + " difficulty " + std::to_string(c.difficulty) +
                     " awards " + std::to_string(c.awards));
        ReportPage page;
        ReportRowValues row;
        row.date = "D";
        row.difficulty = c.difficulty;
        row.awards = c.awards;
        page.WriteRow(c.kind, row);
        const std::string& html = page.Html();
        const std::string expected = c.tail + "\n\t</tr>";
        // Guards the subtraction below, which is unsigned and would wrap to a huge offset if the
        // row were shorter than the expected end.
        ASSERT_GE(html.size(), expected.size());
        EXPECT_EQ(html.substr(html.size() - expected.size()), expected);
        // No case above has four awards, so this asks that the fourth picture is absent from every
        // one of these rows.
        EXPECT_EQ(html.find("QuillonAward") != std::string::npos, c.awards == 4);
    }
}

// Golden pages: the whole report of each kind on the fixture. A changed page is left
// in <build>/golden-actual for comparing; GLOWMARSH_UPDATE_GOLDEN=1 rewrites the files.
TEST_F(ScoreReportTest, EachKindWritesItsGoldenPage)
{
    const ReportSources sources = Sources(false);
    for (const ReportKindInfo& info : ReportKinds()) {
        SCOPED_TRACE(info.listText);
        const std::string page = score_report::MakePage(SubjectFor(info.kind), sources);
        // Keeps what follows the last backslash. Without a backslash rfind returns npos, and npos
        // + 1 wraps to 0, so the whole text is taken as the name.
        const std::string name = std::string(info.file).substr(std::string(info.file).rfind('\\') + 1);
        const fs::path file = kGoldenFolder / name;
        // The variable only has to exist: any value, even 0 or an empty one, rewrites the file and
        // skips the comparison for that kind.
        if (std::getenv("GLOWMARSH_UPDATE_GOLDEN")) {
            std::ofstream(file, std::ios::binary) << page;
            continue;
        }
        // Binary mode on both reading and writing keeps line ends as they are, which a comparison
        // byte for byte needs.
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (page != expected) {
            const fs::path actual = fs::path(GLOWMARSH_INSTALL_DIR).parent_path() / "golden-actual" / name;
            fs::create_directories(actual.parent_path());
            std::ofstream(actual, std::ios::binary) << page;
            // Not fatal, so the kinds that follow are still compared and each changed page is left
            // for viewing. A golden file that cannot be opened ends the test instead.
            ADD_FAILURE() << "the page differs from " << file << "; it is in " << actual;
        }
    }
}

TEST(HtmlText, MarkupQuotesAndBytesBeyondAsciiBecomeReferences)
{
    struct Case {
        std::string text, html;
    };
    // References carry Unicode code points, not byte values. The two agree for 0xE9, which is 233,
    // but 0x80 is the euro sign and must become 8364. Bytes without a character, and the control
    // characters tried here, become 65533, the replacement character.
    const Case cases[] = {
        {"Plain Name 42", "Plain Name 42"},
        {"<b>&\"'>", "&lt;b&gt;&amp;&quot;&#39;&gt;"},
        {"\xE9\xFF\xA0", "&#233;&#255;&#160;"},
        {"\x80\x99\x9F", "&#8364;&#8482;&#376;"},        // Windows-1252's own
        {"\x81\x8D", "&#65533;&#65533;"},                // bytes it leaves undefined
        {std::string("a\x01\x1F\x7F", 4), "a&#65533;&#65533;&#65533;"},  // controls
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EscapeHtml(c.text), c.html);
    }
}

namespace {

// The search resumes behind the inserted text. That matters here because the hostile player name
// itself contains Ann, and searching from the same place would replace it without end. The text to
// look for must not be empty, since an empty one is found at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// A player and a level named with markup, quotes and bytes beyond ASCII: a browser
// parses each page into the same tags as the page of plain names, and reads the names
// back exactly as their characters.
TEST_F(ScoreReportTest, HostileNamesStayTextInEveryPage)
{
    const ReportSources hostile = Sources(true);
    // Starts as a copy, so the scores, head and tail are the same on both sides and only the
    // player and level names can make the pages differ.
    ReportSources plain = hostile;
    plain.players = report_fixture::Players(false);
    plain.levels = LevelCatalogue();
    MissionDatabase mission;
    {
        // The plain mission needs a folder only until Load has filled the object; the block
        // removes it before the pages are made.
        InstallationFolder other;
        MakeMission(other, "Plain", report_fixture::MissionText("Into the Marsh").c_str());
        ASSERT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Plain"), mission), StoreStatus::Ok);
    }
    plain.levels.Add(mission);
    // The stores hold Windows-1252 bytes while the tokens' text is compared as UTF-8, so the
    // expected names are converted first.
    const std::string hostileName = Windows1252ToUtf8(report_fixture::kHostilePlayer);
    const std::string hostileLevel = Windows1252ToUtf8(report_fixture::kHostileLevel);

    for (const ReportKindInfo& info : ReportKinds()) {
        SCOPED_TRACE(info.listText);
        ReportSubject hostileSubject = SubjectFor(info.kind);
        // The level's name reaches a page by two roads, the subject's heading text and the
        // catalogue, and both must carry the hostile form.
        hostileSubject.levelText = " 1 - " + report_fixture::kHostileLevel;
        const std::vector<html_tokens::Token> seen =
            html_tokens::Tokenize(score_report::MakePage(hostileSubject, hostile));
        const std::vector<html_tokens::Token> expected =
            html_tokens::Tokenize(score_report::MakePage(SubjectFor(info.kind), plain));
        // Has to be fatal: the loop below indexes both lists with the same counter.
        ASSERT_EQ(seen.size(), expected.size());
        bool namesShown = false;
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(seen[i].isTag, expected[i].isTag);
            EXPECT_EQ(seen[i].name, expected[i].name);
            EXPECT_EQ(seen[i].attributes, expected[i].attributes);
            // The expected text is the plain page's with the names swapped in. The hostile level
            // does not contain Ann, so the outer replacement leaves the inner one's result alone.
            const std::string wanted =
                ReplaceAll(ReplaceAll(expected[i].text, "Into the Marsh", hostileLevel), "Ann", hostileName);
            EXPECT_EQ(seen[i].text, wanted);
            namesShown |= seen[i].text.find(hostileName) != std::string::npos ||
                          seen[i].text.find(hostileLevel) != std::string::npos;
        }
        // Without this the loop could pass on pages that show neither name, as there would be
        // nothing to swap.
        EXPECT_TRUE(namesShown);
        // And the page is plain ASCII: it reads the same in any character set.
        const std::string page = score_report::MakePage(hostileSubject, hostile);
        // The cast matters where char is signed: 0xE9 would be negative there and slip under 0x80.
        EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; }));
    }
}

TEST_F(ScoreReportTest, WithoutTheLogThePageHasItsFrameAndNoRows)
{
    ReportSources sources = Sources(false);
    // Stands in for a log without records. The head, tail, players and levels stay, so whatever is
    // missing from the page is due to the rows.
    sources.scores.clear();
    const std::string page = score_report::MakePage(SubjectFor(ReportKind::AllMyScores), sources);
    // rfind with position 0 can match only at the start, so this asks whether the page begins with
    // the head; the next check does the same for the tail at the end.
    EXPECT_EQ(page.rfind(sources.head, 0), 0u);
    EXPECT_EQ(page.substr(page.size() - sources.tail.size()), sources.tail);
    EXPECT_EQ(page.find("#00FF00"), std::string::npos);  // no row's green title
}

TEST_F(ScoreReportTest, APageIsSavedWholeOverTheOldOne)
{
    // Called for the folder it lays out, into which the pages are saved; the sources themselves
    // are not needed.
    Sources(false);
    ASSERT_EQ(score_report::SavePage(ReportKind::TopScoresPerLevel, "old", SoleWriter()), StoreStatus::Ok);
    ASSERT_EQ(score_report::SavePage(ReportKind::TopScoresPerLevel, "new page", SoleWriter()), StoreStatus::Ok);
    const std::vector<uint8_t> bytes = m_install.Read("Data/Profiles/Top10ScoreLevel.html");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new page");
    // A save that succeeds must leave no .part file beside the page, and the refused one below
    // must not either.
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/Top10ScoreLevel.html.part"));
    // A folder where the page should be: refused, and nothing else is left behind.
    fs::create_directories(m_install / "Data/Profiles/AllMyScores.html");
    EXPECT_NE(score_report::SavePage(ReportKind::AllMyScores, "page", SoleWriter()), StoreStatus::Ok);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/AllMyScores.html.part"));
}

}  // namespace

namespace {

// Every mission database names its levels: a tutorial twin's own levels are found too,
// and where two files hold one id the one read last (by name) decides.
TEST(LevelCatalogue, ReadsEveryDatabaseAndTheLastOneDecides)
{
    InstallationFolder install;
    MakeMission(install, "A Mission", "[record]\nid = SHARED\ntitle = First Title\ndifficulty = 1\nfile = a.map\n");
    MakeMission(install, "B Mission", "[record]\nid = SHARED\ntitle = Second Title\ndifficulty = 3\nfile = b.map\n");
    std::vector<uint8_t> twin;
    std::string error;
    ASSERT_TRUE(BuildMissionDatabase("[record]\nid = TUTOR1\ntitle = Tutorial\ndifficulty = 2\nfile = t.map\n", twin, error));
    // The twin shares its base name with A Mission and differs only in its extension, so its level
    // is found only if .ldbt files are read as well.
    install.Write("Data/Levels/A Mission.ldbt", twin);
    // A file of another kind in the folder must be passed over without ending the load.
    install.Write("Data/Levels/notes.txt", std::string("not a database"));
    const LevelCatalogue catalogue = LevelCatalogue::Load(MissionDatabase::kFolder);
    const LevelCatalogue::Level* shared = catalogue.Find(RecordIdFromText("SHARED"));
    ASSERT_NE(shared, nullptr);
    // B Mission is read after A Mission, so both its title and its difficulty 3 replace the
    // earlier entry.
    EXPECT_EQ(shared->title, "Second Title");
    EXPECT_EQ(shared->difficulty, 3);
    ASSERT_NE(catalogue.Find(RecordIdFromText("TUTOR1")), nullptr);
    EXPECT_EQ(catalogue.Find(RecordIdFromText("TUTOR1"))->title, "Tutorial");
    EXPECT_EQ(catalogue.Find(RecordIdFromText("NOSUCH")), nullptr);
}

}  // namespace
