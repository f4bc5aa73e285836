/*
 * Runs PlayerRoster against a real U.dbf and reads the result back as raw bytes or through a
 * second roster. The fixture's Create queues one scripted guid per call, so ids are predictable;
 * the roster then checks the name, stores a record and makes that player current. The tests follow
 * the possible outcomes: a stored player, a refused name, a folder that is gone and a file cut in
 * mid-record.
 */
#include "Launcher/PlayerRoster.h"

#include "ScriptedGuids.h"
#include "SoleWriter.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class PlayerRosterTest : public testing::Test {
protected:
    std::vector<uint8_t> OnDisk() const { return m_install.Read("Data/Profiles/U.dbf"); }
    PlayerCreation Create(std::u32string_view name)
    {
        m_guids.Add(ScriptedGuids::Filled(static_cast<uint8_t>(m_nextId++)));
        return m_roster.Create(name, m_guids, SoleWriter());
    }

    InstallationFolder m_install;
    PlayerRoster m_roster;
    ScriptedGuids m_guids;
    // One number is used up by each Create, refused or not, which keeps the ids within a test
    // apart.
    int m_nextId = 10;
};

TEST_F(PlayerRosterTest, FirstPlayerMakesTheFileAndBecomesCurrent)
{
    EXPECT_EQ(m_roster.Load(), StoreStatus::Missing);
    EXPECT_EQ(m_roster.Count(), 0u);
    EXPECT_EQ(m_roster.CurrentPlayer(), nullptr);

    const PlayerCreation ann = Create(U"Ann");
    ASSERT_TRUE(ann.Created());
    EXPECT_EQ(ann.slot, 0u);
    const std::vector<uint8_t> record = OnDisk();
    ASSERT_EQ(record.size(), PlayerRecord::kSize);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 8), "AAAAAAAA");  // 10 mod 36 is "A"
    // The name starts at byte 8, right behind the id; building the string from a bare pointer
    // stops at the zero byte that ends the name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 8), "Ann");
    ASSERT_NE(m_roster.CurrentPlayer(), nullptr);
    EXPECT_EQ(m_roster.CurrentPlayer()->name, "Ann");

    // A second one in the same run takes the next slot; the first stays.
    const PlayerCreation ben = Create(U"ben");
    ASSERT_TRUE(ben.Created());
    EXPECT_EQ(ben.slot, 1u);
    EXPECT_EQ(m_roster.Slot(0)->name, "Ann");
    EXPECT_EQ(m_roster.Current(), 1u);
    EXPECT_EQ(OnDisk().size(), 2 * PlayerRecord::kSize);

    // A new roster knows just what the file carries: both players, but not which one was current,
    // so Current is 0 here and not 1.
    PlayerRoster again;
    EXPECT_EQ(again.Load(), StoreStatus::Ok);
    ASSERT_EQ(again.Count(), 2u);
    EXPECT_EQ(again.Slot(1)->name, "ben");
    EXPECT_EQ(again.Current(), 0u);  // the first record's player at start-up
}

TEST_F(PlayerRosterTest, NamesThatCannotBecomePlayersWriteNothing)
{
    ASSERT_TRUE(Create(U"Ann").Created());
    const std::vector<uint8_t> before = OnDisk();
    // Names have to fit one byte per character: U+0141 is 321, past the 255 where Latin-1 ends.
    struct Case {
        const char* what;
        std::u32string name;
        NameProblem problem;
    };
    const Case cases[] = {
        {"nothing typed", U"", NameProblem::Empty},
        {"the prompt", U"<enter name here>", NameProblem::Empty},
        {"the same name", U"Ann", NameProblem::InUse},
        {"a line break", U"An\nn", NameProblem::BadCharacter},
        {"a tab", U"\tAnn", NameProblem::BadCharacter},
        {"beyond Latin-1", U"Anna \u0141ucja", NameProblem::BadCharacter},
        {"an emoji", U"Ann \U0001F600", NameProblem::BadCharacter},
        {"a DEL", U"Ann\x7f", NameProblem::BadCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_roster.CheckName(c.name), c.problem);
        const PlayerCreation result = Create(c.name);
        EXPECT_FALSE(result.Created());
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(m_roster.Count(), 1u);
    }
}

TEST_F(PlayerRosterTest, NamesDifferingInCaseOrLongerThanTheFieldAreKeptAsTheyFit)
{
    EXPECT_TRUE(Create(U"Ann").Created());
    EXPECT_TRUE(Create(U"ANN").Created());  // letter case counts
    EXPECT_TRUE(Create(U"Zo\u00eb M\u00fcller").Created());  // Latin-1 letters, one byte each
    EXPECT_EQ(m_roster.CurrentPlayer()->name, "Zo\xeb M\xfcller");

    const std::u32string forty(40, U'x');
    // The field holds 31 characters and a closing zero, so 40 are cut to 31. The 35 checked below
    // are cut the same way before they are compared, which makes the two names equal.
    ASSERT_TRUE(Create(forty).Created());
    EXPECT_EQ(m_roster.CurrentPlayer()->name, std::string(31, 'x'));
    // Its first 31 characters are now taken: a name that only differs after them is too.
    EXPECT_EQ(m_roster.CheckName(std::u32string(35, U'x')), NameProblem::InUse);
}

TEST_F(PlayerRosterTest, NoPlayerIsWrittenWhereU_dbfCannotBeWritten)
{
    fs::remove_all(m_install / "Data/Profiles");
    const PlayerCreation result = Create(U"Ann");
    // The name itself passes, so problem stays None and it is status that tells of the failure.
    // The count stays 0 because a player that did not reach the file is not kept in memory either.
    EXPECT_EQ(result.problem, NameProblem::None);
    EXPECT_NE(result.status, StoreStatus::Ok);
    EXPECT_EQ(m_roster.Count(), 0u);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/U.dbf"));
}

TEST_F(PlayerRosterTest, AFileCutShortKeepsItsWholePlayers)
{
    ASSERT_TRUE(Create(U"Ann").Created());
    ASSERT_TRUE(Create(U"Ben").Created());
    std::vector<uint8_t> cut = OnDisk();
    cut.resize(PlayerRecord::kSize + 100);
    m_install.Write("Data/Profiles/U.dbf", cut);

    // A new roster is needed, as m_roster still holds both players from before the cut.
    PlayerRoster roster;
    EXPECT_EQ(roster.Load(), StoreStatus::Truncated);
    ASSERT_EQ(roster.Count(), 1u);
    EXPECT_EQ(roster.Slot(0)->name, "Ann");
    // The next player goes after Ann, in place of the broken piece.
    m_guids.Add(ScriptedGuids::Filled(20));
    const PlayerCreation cara = roster.Create(U"Cara", m_guids, SoleWriter());
    ASSERT_TRUE(cara.Created());
    EXPECT_EQ(cara.slot, 1u);
    const std::vector<uint8_t> records = OnDisk();
    EXPECT_EQ(records.size(), 2 * PlayerRecord::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records.data()) + 8), "Ann");
}

TEST_F(PlayerRosterTest, ListChoicesFindPlayersByExactName)
{
    ASSERT_TRUE(Create(U"Ann").Created());
    ASSERT_TRUE(Create(U"Ben").Created());
    EXPECT_EQ(m_roster.SlotOfName("Ben"), 1u);
    EXPECT_EQ(m_roster.SlotOfName("ben"), std::nullopt);
    // Creating Ben left slot 1 current, so this call has a visible effect, and clamping 7 to the
    // last slot would show as 1.
    m_roster.SetCurrent(0);
    m_roster.SetCurrent(7);  // no such slot: stays
    EXPECT_EQ(m_roster.Current(), 0u);
}

}  // namespace
