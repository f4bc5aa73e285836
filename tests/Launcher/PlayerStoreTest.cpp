/*
 * Drives PlayerStore and checks its results against the raw bytes of U.dbf, where records lie end
 * to end and record n starts at n * PlayerRecord::kSize. Append adds whole records, WriteField
 * changes part of one and Load reads them back, each reporting a StoreStatus. The damage tests
 * first plant broken bytes in the file, then follow the copy that is kept and the append over the
 * broken end. The remaining ones provoke refusals from the file system and draw new ids.
 */
#include "Launcher/PlayerStore.h"

#include "ScriptedGuids.h"
#include "SoleWriter.h"
#include "TestPlayer.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PlayerStoreTest : public testing::Test {
protected:
    std::vector<uint8_t> OnDisk() const { return m_install.Read("Data/Profiles/U.dbf"); }

    InstallationFolder m_install;
    PlayerStore m_store;
};

TEST_F(PlayerStoreTest, FirstAppendCreatesTheFileAndLaterOnesFollow)
{
    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::Missing);
    // Starts at a value that neither append here can give, so the 0 below has to come from Append.
    size_t index = 99;
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann"), &index), StoreStatus::Ok);
    EXPECT_EQ(index, 0u);
    ASSERT_EQ(m_store.Append(Player("BBBBBBBB", "Ben"), &index), StoreStatus::Ok);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(OnDisk().size(), 2 * PlayerRecord::kSize);

    ASSERT_EQ(m_store.Load(players), StoreStatus::Ok);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1].name, "Ben");
    EXPECT_EQ(PlayerStore::IndexOfName(players, "Ben"), 1u);
    EXPECT_EQ(PlayerStore::IndexOfName(players, "ben"), std::nullopt);  // names are exact
    EXPECT_EQ(PlayerStore::IndexOfId(players, RecordIdFromText("AAAAAAAA")), 0u);
}

// Each field written in place changes that field of that record and no other byte.
TEST_F(PlayerStoreTest, WritingOneFieldTouchesOnlyItsBytes)
{
    const PlayerRecord first = Player("AAAAAAAA", "Ann");
    const PlayerRecord second = Player("BBBBBBBB", "Ben");
    // Source of the new field values. The score of -77 would count as a flaw in a stored record,
    // yet WriteField does not refuse it.
    PlayerRecord changed;
    changed.playerId = RecordIdFromText("ZZZZZZZZ");
    changed.name = "Changed";
    changed.attemptId = RecordIdFromText("ATTEMPT9");
    changed.currentLevelId = kMissionCompleteLevelId;
    changed.missionPath = "Data\\Levels\\Two.ldb";
    changed.reserved = 1;
    changed.missionScore = -77;
    changed.webId = "WEBWEBWEBWEB1234";
    using F = PlayerRecord::Field;
    for (F field : {F::PlayerId, F::Name, F::AttemptId, F::CurrentLevelId, F::MissionPath, F::Reserved,
                    F::MissionScore, F::WebId}) {
        const PlayerRecord::FieldPlace place = PlayerRecord::Place(field);
        SCOPED_TRACE(place.offset);
        // Each pass starts from a new file of two records, so a change made in the pass before
        // cannot blur the comparison.
        fs::remove(m_install / "Data/Profiles/U.dbf");
        ASSERT_EQ(m_store.Append(first), StoreStatus::Ok);
        ASSERT_EQ(m_store.Append(second), StoreStatus::Ok);
        const std::vector<uint8_t> before = OnDisk();
        ASSERT_EQ(m_store.WriteField(1, field, changed), StoreStatus::Ok);
        const std::vector<uint8_t> after = OnDisk();
        ASSERT_EQ(after.size(), before.size());
        const std::vector<uint8_t> wanted = changed.Encode();
        for (size_t i = 0; i < after.size(); ++i) {
            // Slot 1 starts at kSize, so the name, 32 bytes at offset 8, covers kSize + 8 up to
            // kSize + 39. wanted holds a single record, hence the subtraction of kSize to index
            // it.
            const bool inField = i >= PlayerRecord::kSize + place.offset
                && i < PlayerRecord::kSize + place.offset + place.size;
            ASSERT_EQ(after[i], inField ? wanted[i - PlayerRecord::kSize] : before[i]) << "byte " << i;
        }
    }
}

TEST_F(PlayerStoreTest, AFieldOfARecordThatIsNotThereIsRefused)
{
    // Without a file the answer is Missing; with one record in it, slot 1 gives NoSuchRecord and
    // the file does not grow.
    EXPECT_EQ(m_store.WriteField(0, PlayerRecord::Field::Name, Player("X", "X")), StoreStatus::Missing);
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
    const std::vector<uint8_t> before = OnDisk();
    EXPECT_EQ(m_store.WriteField(1, PlayerRecord::Field::Name, Player("X", "X")), StoreStatus::NoSuchRecord);
    EXPECT_EQ(OnDisk(), before);
}

// An interrupted write left part of a record: the whole ones are read, the caller is
// told, and the next player lands where a whole record would start.
TEST_F(PlayerStoreTest, APartialLastRecordIsNeitherReadNorBuiltOn)
{
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
    ASSERT_EQ(m_store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::Ok);
    std::vector<uint8_t> bytes = OnDisk();
    const std::vector<uint8_t> whole = bytes;
    // The tail of 100 bytes is shorter than a record, so Load finds two players and leaves it out.
    // Append writes at 2 * kSize, over the tail, and the file then ends at exactly 3 * kSize.
    bytes.resize(bytes.size() + 100, 0x5A);
    m_install.Write("Data/Profiles/U.dbf", bytes);

    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::Truncated);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1].name, "Ben");

    size_t index = 0;
    ASSERT_EQ(m_store.Append(Player("CCCCCCCC", "Cy"), &index), StoreStatus::Ok);
    EXPECT_EQ(index, 2u);
    const std::vector<uint8_t> after = OnDisk();
    ASSERT_EQ(after.size(), 3 * PlayerRecord::kSize);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), after.begin()));  // nothing stored was touched
    // Loading into the same vector replaces its two old entries; if they stayed, players[2] would
    // be Ann.
    ASSERT_EQ(m_store.Load(players), StoreStatus::Ok);
    EXPECT_EQ(players[2].name, "Cy");
    // The broken end was kept before it was written over, under a name no reader takes.
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf.damaged-1"), bytes);
}

// The start-up note of a damaged file says where its copy lies; the copy is made once
// for the same bytes, and the first write over the file makes none of its own then.
TEST_F(PlayerStoreTest, ADamagedFileIsCopiedOnceBeforeItIsWrittenOver)
{
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
    std::vector<uint8_t> bytes = OnDisk();
    bytes.resize(bytes.size() + 7, 0x33);
    m_install.Write("Data/Profiles/U.dbf", bytes);
    // Number 1 is taken by different bytes, so the copy of this file has to go to number 2.
    m_install.Write("Data/Profiles/U.dbf.damaged-1", "an earlier copy of other bytes");

    const RecordFile file(PlayerStore::kFile, PlayerRecord::kSize);
    const std::string note = "Data\\Profiles\\U.dbf: the file ends in an incomplete record\n"
                             "The file as it is now is kept as Data\\Profiles\\U.dbf.damaged-2.";
    EXPECT_EQ(ReportDamage(file, StoreStatus::Truncated, SoleWriter()), note);
    // The second call finds damaged-2 with the same bytes and names it again. The status passed in
    // decides whether there is a note: with Ok the text is empty, although the file still ends in
    // 7 stray bytes.
    EXPECT_EQ(ReportDamage(file, StoreStatus::Truncated, SoleWriter()), note);
    EXPECT_EQ(ReportDamage(file, StoreStatus::Ok, SoleWriter()), "");
    ASSERT_EQ(m_store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::Ok);
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf.damaged-2"), bytes);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/U.dbf.damaged-3"));
    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::Ok);
    EXPECT_EQ(players.size(), 2u);
}

// Bytes that no launcher wrote are told record by record; the records stay loaded.
TEST_F(PlayerStoreTest, RecordsThatCannotBeRightAreTold)
{
    // The bytes are laid over a sound record at offset; a null flaw means none is expected. The
    // text fields are filled to their last byte (8 to 39, 56 to 183, 189 to 220), leaving no
    // closing zero. A single zero at 8 is enough to empty the name, whatever follows it.
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* flaw;
    };
    const Case cases[] = {
        {"sound", 0, {}, nullptr},
        {"name without its end", 8, std::vector<uint8_t>(32, 'N'), "a text runs past its field"},
        {"mission path without its end", 56, std::vector<uint8_t>(128, 'M'), "a text runs past its field"},
        {"web id without its end", 189, std::vector<uint8_t>(32, 'W'), "a text runs past its field"},
        {"empty name", 8, {0}, "the name is empty"},
        {"flag out of range", 184, {7}, "a flag is out of range"},
        {"negative mission score", 185, {0xFF, 0xFF, 0xFF, 0xFF}, "the mission score is out of range"},
    };
    std::vector<uint8_t> file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> raw = Player("AAAAAAAA", "Ann").Encode();
        std::copy(c.bytes.begin(), c.bytes.end(), raw.begin() + static_cast<long>(c.offset));
        const char* flaw = PlayerRecord::Flaw(raw);
        EXPECT_EQ(flaw ? std::string(flaw) : "", c.flaw ? std::string(c.flaw) : "");
        // The records are stored in the order of the cases, so a case's index plus one is its
        // player number below.
        file.insert(file.end(), raw.begin(), raw.end());
    }
    m_install.Write("Data/Profiles/U.dbf", file);
    // Six of the seven are flawed, and the argument 2 limits how many are spelt out: player 1 is
    // sound, 2 and 3 are listed, the other four are just counted.
    EXPECT_EQ(m_store.DescribeFlaws(2), "Data\\Profiles\\U.dbf: player 2 cannot be right: a text runs past its field\n"
                                        "Data\\Profiles\\U.dbf: player 3 cannot be right: a text runs past its field\n"
                                        "... and 4 more");
    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::Ok);
    EXPECT_EQ(players.size(), std::size(cases));

    m_install.Write("Data/Profiles/U.dbf", Player("AAAAAAAA", "Ann").Encode());
    EXPECT_EQ(m_store.DescribeFlaws(), "");
}

TEST_F(PlayerStoreTest, AFileThatCannotBeUsedIsReportedAndLeftAlone)
{
    fs::create_directories(m_install / "Data/Profiles/U.dbf");  // a folder where the file should be
    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::CannotOpen);
    EXPECT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::CannotOpen);
    ScriptedGuids guids{ScriptedGuids::Filled(1)};
    // A guid is at hand, so the refusal comes from the file: while the ids in use cannot be read,
    // no new one can be known to be unique. A missing file differs, as it holds no ids.
    EXPECT_FALSE(m_store.NewPlayerId(guids));
    EXPECT_TRUE(fs::is_directory(m_install / "Data/Profiles/U.dbf"));

    fs::remove_all(m_install / "Data/Profiles");  // no folder: nothing is created
    EXPECT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::CannotOpen);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles"));
}

// Read-only for anyone: protected on purpose, so also for root.
TEST_F(PlayerStoreTest, ReadOnlyFileIsNotChanged)
{
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
    const std::vector<uint8_t> before = OnDisk();
    // fs::permissions replaces the whole mode by default, so owner_read is all that is left.
    fs::permissions(m_install / "Data/Profiles/U.dbf", fs::perms::owner_read);
    EXPECT_EQ(m_store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::ReadOnly);
    EXPECT_EQ(m_store.WriteField(0, PlayerRecord::Field::Name, Player("X", "X")), StoreStatus::ReadOnly);
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(DescribeStoreStatus(StoreStatus::ReadOnly, m_store.Path()), "Data\\Profiles\\U.dbf: the file is read-only");

    // A folder that may not be written: the file cannot be made there.
    fs::remove(m_install / "Data/Profiles/U.dbf");
    // Read and search rights remain, so the path still resolves but no entry can be added. The old
    // file had to go first, since deleting it also needs write permission on the folder.
    fs::permissions(m_install / "Data/Profiles", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(m_store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::ReadOnly);
    // The check above is an EXPECT, so the rights are given back even when it fails.
    fs::permissions(m_install / "Data/Profiles", fs::perms::owner_all);
}

TEST_F(PlayerStoreTest, AFullDiskIsToldAsSuch)
{
    fs::create_directories(m_install / "Data/Profiles");
    // On Linux a write to /dev/full fails with ENOSPC, which gives a full disk without filling
    // one; through the link the store opens it as its own file.
    fs::create_symlink("/dev/full", m_install / "Data/Profiles/U.dbf");
    EXPECT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Full);
    EXPECT_EQ(DescribeStoreStatus(StoreStatus::Full, m_store.Path()), "Data\\Profiles\\U.dbf: the disk is full");
}

TEST_F(PlayerStoreTest, NewPlayerIdsAreNotInTheFileYet)
{
    ScriptedGuids guids{ScriptedGuids::Filled(1)};
    const auto first = m_store.NewPlayerId(guids);  // a missing file has no ids
    ASSERT_TRUE(first);
    PlayerRecord p = Player("", "Ann");
    p.playerId = *first;
    ASSERT_EQ(m_store.Append(p), StoreStatus::Ok);

    guids.Add(ScriptedGuids::Filled(37));  // the same id again
    guids.Add(ScriptedGuids::Filled(2));
    // Ids repeat after 36 and 37 mod 36 is 1, so the first guid queued gives the id Ann already
    // has. NewPlayerId passes over it and draws the next, which gives eight 2s.
    const auto second = m_store.NewPlayerId(guids);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, RecordIdFromText("22222222"));
}

}  // namespace
