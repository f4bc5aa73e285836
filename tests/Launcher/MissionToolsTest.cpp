// The content tools: the mission-database maker's text form and the table dumper.
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "MissionFixture.h"
#include "tools/missiondb/LauncherDbDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(MissionText, MistakesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"title = x\n", "line 1: a key before the first [record]"},
        {"[record]\n\ncolour = red\n", "line 3: unknown key \"colour\""},
        {"[record]\nid = TOOLONGID\n", "line 2: id longer than 8 characters"},
        {"[record]\ntitle = " "0123456789012345678901234567890123456789012345678901234567890123\n",
         "line 2: title longer than 63 characters"},
        {"[record]\nawards = 1 2 3\n", "line 2: awards needs four numbers"},
        {"[record]\nawards = 1 2 3 4 5\n", "line 2: awards needs four numbers"},
        {"[record]\ntime = soon\n", "line 2: time is not a number"},
        {"[record]\ndifficulty = 256\n", "line 2: difficulty is not a number from 0 to 255"},
        {"[record]\njust words\n", "line 2: expected key = value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with known content so that a failed build which clears or fills the output would
        // be noticed.
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(BuildMissionDatabase(c.text, bytes, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.size(), 3u);  // untouched
    }
}

TEST(MissionText, LongestValuesFitTheirFields)
{
    // Each text is at its limit. The title, file and description stop one short of their 64, 64
    // and 512 bytes to leave room for a zero.
    const std::string text = "[record]\nid = 12345678\ntitle = " + std::string(63, 't') + "\nfile = "
        + std::string(63, 'f') + "\ndescription = " + std::string(511, 'd') + "\n";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildMissionDatabase(text, bytes, error)) << error;
    // 8 for the id, 64 title, 1 difficulty, 4 time, 64 file, 512 description and 16 for four
    // thresholds make 669.
    ASSERT_EQ(bytes.size(), 669u);
    // An id may use all eight bytes and then has no closing zero, unlike the other texts.
    EXPECT_EQ(bytes[7], '8');
    EXPECT_EQ(bytes[70], 't');
    EXPECT_EQ(bytes[71], 0);
    EXPECT_EQ(bytes[140], 0);
    // The description starts at 141, so its 511th character is at 141 + 510 = 651.
    EXPECT_EQ(bytes[651], 'd');
    EXPECT_EQ(bytes[652], 0);
}

// The twin is the mission with its second record, the tutorial choice, replaced by the
// tutorial's records; a mission without a second record, or a tutorial without one,
// makes none, and the mission's own mistakes are named as the mission's.
TEST(MissionText, ATutorialTwinReplacesTheMissionsSecondRecord)
{
    const char* mission = "[record]\nid = STORY\n[record]\nid = CHOICE\n[record]\nid = L1\n[record]\nid = DONE\n";
    std::vector<uint8_t> twin;
    std::string error;
    // The tutorial text comes first and the mission second; both are plain strings, so the
    // compiler would not notice them swapped.
    ASSERT_TRUE(BuildTutorialTwin("[record]\nid = TUT1\n[record]\nid = TUT2\n", mission, twin, error)) << error;
    std::vector<std::string> ids;
    // Reads the id at the start of each whole record. strnlen is bounded by 8 because a
    // full-length id has no zero to stop at.
    for (size_t at = 0; at + 669 <= twin.size(); at += 669)
        ids.emplace_back(reinterpret_cast<const char*>(&twin[at]), strnlen(reinterpret_cast<const char*>(&twin[at]), 8));
    EXPECT_EQ(twin.size() % 669, 0u);
    // Four mission records less CHOICE plus two tutorial records make five, with the tutorial ones
    // standing where CHOICE was.
    EXPECT_EQ(ids, (std::vector<std::string>{"STORY", "TUT1", "TUT2", "L1", "DONE"}));

    struct Case {
        const char* tutorial;
        const char* mission;
        const char* error;
    };
    // The last mission also lacks a second record, but its unknown key is what gets reported, so
    // mistakes in the text come before the count of records. Its line number counts within the
    // mission text alone.
    const Case cases[] = {
        {"[record]\nid = TUT\n", "[record]\nid = STORY\n",
         "a twin needs a tutorial record and a mission whose second record is the tutorial choice"},
        {"# none\n", mission, "a twin needs a tutorial record and a mission whose second record is the tutorial choice"},
        {"[record]\nid = TUT\n", "[record]\nid = STORY\nhue = 3\n", "mission, line 3: unknown key \"hue\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        std::vector<uint8_t> none = {7};
        EXPECT_FALSE(BuildTutorialTwin(c.tutorial, c.mission, none, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(none.size(), 1u);
    }
}

TEST(LauncherDbDump, PrintsEveryFileAsATable)
{
    InstallationFolder install;
    MakeMission(install, "Mission1", kMixedMission);
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(DumpLauncherFile((install / "Data/Levels/Mission1.ldb").string(), out, error)) << error;
    // Rows are numbered from 0, so LEVEL1, the second record, is row 1.
    EXPECT_NE(out.str().find("1 | LEVEL1 | Into the Marsh | 1 | 12:34 | Mission1\\Level01.map | 100 | 200 | 300 | 400"
                             " | Free three Wumpets.\n"),
              std::string::npos)
        << out.str();
    // A line break in a description is printed as the two characters \n, which keeps each record
    // on one row.
    EXPECT_NE(out.str().find("Mind the rolling rocks.\\nThen jump."), std::string::npos);

    PlayerRecord player;
    player.playerId = RecordIdFromText("AB12CD34");
    player.name = "Ann";
    player.currentLevelId = kMissionCompleteLevelId;
    ASSERT_EQ(PlayerStore().Append(player), StoreStatus::Ok);
    // Empties the stream so that the next search cannot match text from the table before it.
    out.str("");
    ASSERT_TRUE(DumpLauncherFile("Data/Profiles/U.dbf", out, error)) << error;
    // The empty cell is a field left unset. The mission-complete id is not text, so its eight
    // bytes are printed as sixteen hex digits.
    EXPECT_NE(out.str().find("0 | AB12CD34 | Ann |  | FFFFFFFFFFFFFFFF |"), std::string::npos) << out.str();

    ScoreRecord score;
    score.recordId = RecordIdFromText("R1");
    score.levelScore = 777;
    ASSERT_EQ(ScoreStore().Append(score), StoreStatus::Ok);
    out.str("");
    ASSERT_TRUE(DumpLauncherFile("Data/Profiles/UL.dbf", out, error)) << error;
    EXPECT_NE(out.str().find("0 | R1 |"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("| 777 |"), std::string::npos) << out.str();
}

TEST(LauncherDbDump, BadFilesAreReportedAfterTheirWholeRecords)
{
    InstallationFolder install;
    PlayerRecord player;
    player.name = "Ann";
    std::vector<uint8_t> bytes = player.Encode();
    // Adds ten zero bytes, too few for a second record.
    bytes.resize(bytes.size() + 10);
    install.Write("Data/Profiles/U.dbf", bytes);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(DumpLauncherFile("Data/Profiles/U.dbf", out, error));
    // The whole record is already in the output when the call returns false, so a failed dump may
    // still have printed rows.
    EXPECT_NE(out.str().find("| Ann |"), std::string::npos);
    EXPECT_EQ(error, "Data/Profiles/U.dbf: the file ends in an incomplete record");
    EXPECT_FALSE(DumpLauncherFile("Data/Profiles/nothing.txt", out, error));
    // No score was stored in this test's folder, so the file is absent and the error names that
    // instead of the earlier failure.
    EXPECT_FALSE(DumpLauncherFile("Data/Profiles/UL.dbf", out, error));
    EXPECT_EQ(error, "Data/Profiles/UL.dbf: the file does not exist");
}

}  // namespace
