#include "Launcher/PlayerStore.h"

#include "ScriptedGuids.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

PlayerRecord Player(const char* id, const char* name)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    return p;
}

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
        fs::remove(m_install / "Data/Profiles/U.dbf");
        ASSERT_EQ(m_store.Append(first), StoreStatus::Ok);
        ASSERT_EQ(m_store.Append(second), StoreStatus::Ok);
        const std::vector<uint8_t> before = OnDisk();
        ASSERT_EQ(m_store.WriteField(1, field, changed), StoreStatus::Ok);
        const std::vector<uint8_t> after = OnDisk();
        ASSERT_EQ(after.size(), before.size());
        const std::vector<uint8_t> wanted = changed.Encode();
        for (size_t i = 0; i < after.size(); ++i) {
            const bool inField = i >= PlayerRecord::kSize + place.offset
                && i < PlayerRecord::kSize + place.offset + place.size;
            ASSERT_EQ(after[i], inField ? wanted[i - PlayerRecord::kSize] : before[i]) << "byte " << i;
        }
    }
}

TEST_F(PlayerStoreTest, AFieldOfARecordThatIsNotThereIsRefused)
{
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
    ASSERT_EQ(m_store.Load(players), StoreStatus::Ok);
    EXPECT_EQ(players[2].name, "Cy");
}

TEST_F(PlayerStoreTest, AFileThatCannotBeUsedIsReportedAndLeftAlone)
{
    fs::create_directories(m_install / "Data/Profiles/U.dbf");  // a folder where the file should be
    std::vector<PlayerRecord> players;
    EXPECT_EQ(m_store.Load(players), StoreStatus::CannotOpen);
    EXPECT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::CannotOpen);
    ScriptedGuids guids{ScriptedGuids::Filled(1)};
    EXPECT_FALSE(m_store.NewPlayerId(guids));
    EXPECT_TRUE(fs::is_directory(m_install / "Data/Profiles/U.dbf"));

    fs::remove_all(m_install / "Data/Profiles");  // no folder: nothing is created
    EXPECT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::CannotOpen);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles"));
}

TEST_F(PlayerStoreTest, ReadOnlyFileIsNotChanged)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    ASSERT_EQ(m_store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
    const std::vector<uint8_t> before = OnDisk();
    fs::permissions(m_install / "Data/Profiles/U.dbf", fs::perms::owner_read);
    EXPECT_EQ(m_store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::CannotOpen);
    EXPECT_EQ(m_store.WriteField(0, PlayerRecord::Field::Name, Player("X", "X")), StoreStatus::CannotOpen);
    EXPECT_EQ(OnDisk(), before);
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
    const auto second = m_store.NewPlayerId(guids);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, RecordIdFromText("22222222"));
}

}  // namespace
