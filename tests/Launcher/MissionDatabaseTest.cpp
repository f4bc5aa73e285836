/*
 * Builds small mission databases in a temporary installation folder, loads them through
 * MissionDatabase and checks what the launcher would list, look up or refuse. The fixture compiles
 * the mixed mission text to Mission1.ldb and loads it before each fixture test, so the tests start
 * from a database that loaded without damage. Some tests then read that shared copy, while others
 * write further files beside it and load them into their own MissionDatabase objects. The damage
 * test works on raw bytes of the compiled file, so its offsets depend on the record layout.
 */
#include "Launcher/MissionDatabase.h"

#include "MissionFixture.h"
#include "support/NoiseBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class MissionDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        // MakeMission asserts inside its own void function, so a failure there returns only from
        // MakeMission; the status check on Load then stops the test as well.
        MakeMission(m_install, "Mission1", kMixedMission);
        ASSERT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Mission1"), m_mission), StoreStatus::Ok);
    }

    InstallationFolder m_install;
    MissionDatabase m_mission;
};

TEST_F(MissionDatabaseTest, ListsOnlyLevelsWhateverStandsBetweenThem)
{
    // The seven are STORY1, LEVEL1, MCOMP, LEVEL2, CREDITS, LEVEL3 and LAST. MCOMP and CREDITS
    // also play .map files, so the extension alone does not make a record a level.
    EXPECT_EQ(m_mission.Records().size(), 7u);
    EXPECT_EQ(m_mission.LevelCount(), 3u);
    // Numbers count levels, not records: LEVEL2 is the fourth record but is listed as 2.
    const std::vector<std::string> expected = {" 1 - Into the Marsh", " 2 - Sunken Paths", " 3 - The Deep Cavern"};
    EXPECT_EQ(m_mission.LevelListEntries(), expected);
}

// The list, the description, the time and thresholds and the level to play are one
// record, even with the mission-complete and credits records in front of a level.
TEST_F(MissionDatabaseTest, EachListedLevelIsTheRecordEveryLookupFinds)
{
    struct Case {
        size_t n;
        const char* levelId;
        const char* playFile;
        const char* description;
        const char* time;
        int32_t bronze, green;
    };
    // 754 seconds are 12 minutes and 34 seconds. The two characters \n in the mission text are
    // stored as a carriage return and line feed.
    const Case cases[] = {
        {0, "LEVEL1", "Mission1\\Level01.map", "Free three Wumpets.", "12:34", 100, 400},
        {1, "LEVEL2", "Mission1\\Level02.map", "Mind the rolling rocks.\r\nThen jump.", "10:00", 500, 800},
        {2, "LEVEL3", "Mission1\\Level03.map", "The last one.", "00:00", 900, 1200},
    };
    const std::vector<std::string> entries = m_mission.LevelListEntries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        const LevelDbRecord* level = m_mission.Level(c.n);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelId, RecordIdFromText(c.levelId));
        EXPECT_NE(entries[c.n].find(level->title), std::string::npos);
        EXPECT_EQ(level->playFile, c.playFile);
        EXPECT_EQ(level->description, c.description);
        EXPECT_EQ(FormatLevelTime(level->levelTimeSec), c.time);
        EXPECT_EQ(level->thresholds.bronze, c.bronze);
        EXPECT_EQ(level->thresholds.green, c.green);
        // Compares pointers, so both lookups must reach the same stored record and not merely an
        // equal one.
        EXPECT_EQ(m_mission.FindById(level->levelId), level);
    }
    EXPECT_EQ(m_mission.Level(3), nullptr);
    EXPECT_EQ(m_mission.FindById(RecordIdFromText("NOSUCH")), nullptr);
    EXPECT_EQ(m_mission.FindById(RecordIdFromText("MCOMP"))->playFile, "MissComp.map");
}

TEST_F(MissionDatabaseTest, NumbersTakeTwoCharacters)
{
    std::string text;
    // The .map file makes each record a level; difficulty, time, description and awards may be
    // left out.
    for (int i = 1; i <= 10; ++i)
        text += "[record]\nid = L" + std::to_string(i) + "\ntitle = T" + std::to_string(i) + "\nfile = L.map\n";
    MakeMission(m_install, "Ten", text.c_str());
    MissionDatabase ten;
    ASSERT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Ten"), ten), StoreStatus::Ok);
    const std::vector<std::string> entries = ten.LevelListEntries();
    ASSERT_EQ(entries.size(), 10u);
    // A number below ten gets a leading space, so every title in the list starts in the same
    // column.
    EXPECT_EQ(entries[8], " 9 - T9");
    EXPECT_EQ(entries[9], "10 - T10");
}

TEST_F(MissionDatabaseTest, TutorialTwinsAndOtherFilesAreNeverListed)
{
    MakeMission(m_install, "Mission1", kMixedMission);
    // Of these only beta.LDB and alpha.ldb count: the extension matches in any case, and a name
    // needs something before the dot. The expected order ignores case too, since plain byte order
    // would put Mission1 first.
    for (const char* name : {"Mission1.ldbt", "beta.LDB", "Gamma.LDBT", "alpha.ldb", "notes.txt", "ldb", ".ldb"})
        m_install.Write(std::string("Data/Levels/") + name, "");
    fs::create_directories(m_install / "Data/Levels/Folder.ldb");
    const std::vector<std::string> expected = {"alpha", "beta", "Mission1"};
    EXPECT_EQ(MissionDatabase::ListMissions(), expected);
    // A missing folder gives an empty list, not an exception.
    fs::remove_all(m_install / "Data/Levels");
    EXPECT_TRUE(MissionDatabase::ListMissions().empty());
}

// A damaged database gives no records at all, and says what is wrong: a mission cut
// short would end at its last whole record as if complete, and a record that cannot be
// right would hand the game nonsense to play.
TEST_F(MissionDatabaseTest, DamagedDatabasesAreRefusedWithWhatIsWrong)
{
    const std::vector<uint8_t> sound = m_install.Read("Data/Levels/Mission1.ldb");
    // Writes over a copy of the sound file, at an offset within its second record, which is why
    // the messages say record 2. The title starts at 8, the time at 73, the file at 77 and the
    // description at 141.
    const auto changed = [&sound](size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = sound;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(LevelDbRecord::kSize + offset));
        return file;
    };
    std::vector<uint8_t> cut = sound;
    cut.resize(cut.size() - 100);  // the last record cut short
    struct Case {
        const char* title;
        std::vector<uint8_t> bytes;
        StoreStatus status;
        const char* damage;
    };
    // Filling a whole text field leaves no room for its closing zero, which is what "runs past its
    // field" reports. Piece is shorter than one record, so it counts as cut short even though no
    // whole record precedes the break.
    const Case cases[] = {
        {"Cut", cut, StoreStatus::Truncated, "Data\\Levels\\Cut.ldb: the file ends in an incomplete record"},
        {"Title", changed(8, std::vector<uint8_t>(64, 'T')), StoreStatus::Flawed,
         "Data\\Levels\\Title.ldb: record 2 cannot be right: a text runs past its field"},
        {"File", changed(77, std::vector<uint8_t>(64, 'F')), StoreStatus::Flawed,
         "Data\\Levels\\File.ldb: record 2 cannot be right: a text runs past its field"},
        {"Story", changed(141, std::vector<uint8_t>(512, 'S')), StoreStatus::Flawed,
         "Data\\Levels\\Story.ldb: record 2 cannot be right: a text runs past its field"},
        {"Time", changed(73, {0xFF, 0xFF, 0xFF, 0xFF}), StoreStatus::Flawed,
         "Data\\Levels\\Time.ldb: record 2 cannot be right: the level time is out of range"},
        {"Piece", std::vector<uint8_t>(100, 0x7F), StoreStatus::Truncated,
         "Data\\Levels\\Piece.ldb: the file ends in an incomplete record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        m_install.Write(std::string("Data/Levels/") + c.title + ".ldb", c.bytes);
        MissionDatabase damaged;
        EXPECT_EQ(MissionDatabase::Load(MissionDatabase::PathOf(c.title), damaged), c.status);
        // The first record is still sound in most of these files, yet it is not kept.
        EXPECT_TRUE(damaged.Records().empty());
        EXPECT_EQ(damaged.Damage(), c.damage);
    }

    // Noise in whole records: every record is named, up to five, and the rest counted.
    m_install.Write("Data/Levels/Noise.ldb", NoiseBytes(7 * LevelDbRecord::kSize));
    MissionDatabase noise;
    EXPECT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Noise"), noise), StoreStatus::Flawed);
    EXPECT_TRUE(noise.Records().empty());
    // rfind with position 0 tests for a prefix; the reason after it depends on the noise bytes.
    EXPECT_EQ(noise.Damage().rfind("Data\\Levels\\Noise.ldb: record 1 cannot be right: ", 0), 0u) << noise.Damage();
    EXPECT_NE(noise.Damage().find("\n... and 2 more"), std::string::npos) << noise.Damage();

    MissionDatabase missing;
    EXPECT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Nowhere"), missing), StoreStatus::Missing);
    EXPECT_TRUE(missing.Records().empty());
    EXPECT_EQ(missing.Damage(), "");
    m_install.Write("Data/Levels/Empty.ldb", "");
    MissionDatabase empty;
    // No bytes means no records and no remainder, so an empty file is a sound database, unlike one
    // that does not exist.
    EXPECT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Empty"), empty), StoreStatus::Ok);
    EXPECT_TRUE(empty.LevelListEntries().empty());
    EXPECT_EQ(empty.Damage(), "");
    EXPECT_EQ(m_mission.Damage(), "");
}

TEST(FormatLevelTime, MinutesAndSecondsInTwoDigits)
{
    // 12 * 60 + 34 = 754.
    EXPECT_EQ(FormatLevelTime(754), "12:34");
    EXPECT_EQ(FormatLevelTime(0), "00:00");
    EXPECT_EQ(FormatLevelTime(59), "00:59");
    // Minutes do not roll over into hours; 6000 / 60 gives 100, so the text grows to three digits.
    EXPECT_EQ(FormatLevelTime(6000), "100:00");
}

}  // namespace
