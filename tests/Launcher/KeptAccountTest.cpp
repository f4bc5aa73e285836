#include "Launcher/KeptAccount.h"

#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "SoleWriter.h"
#include "support/InstallationFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Its own namespace: the unity batch compiles it beside the other launcher tests.
namespace kept_account_test {
namespace {

constexpr const char* kKept = "0123456789ABCDEF";

PlayerRecord Record(const char* id, const std::string& name, const std::string& webId)
{
    PlayerRecord player;
    player.playerId = RecordIdFromText(id);
    player.name = name;
    player.webId = webId;
    return player;
}

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The accounts of one installation folder, kept in a state folder of the test's own.
class KeptAccountTest : public testing::Test {
protected:
    KeptAccount Kept() const { return KeptAccount(m_state.Path().string(), m_install.Path().string()); }
    // Ann at slot 1 (behind Bob) as U.dbf holds her now.
    void LayOut(const PlayerRecord& ann)
    {
        ASSERT_EQ(PlayerStore().Append(Record("PBOB0002", "Bob", "")), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
        ASSERT_EQ(m_roster.Load(), StoreStatus::Ok);
    }
    std::string WebIdOnDisk(size_t slot) const
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        return slot < players.size() ? players[slot].webId : "<no player>";
    }

    TempFolder m_state;
    InstallationFolder m_install;
    PlayerRoster m_roster;
};

// A kept account meets the player file as the next hold reads it: the player's record
// takes it unless it has an account of its own by then, or no longer holds that player.
// Either way it is kept no more: its file is gone.
TEST_F(KeptAccountTest, TheNextHoldStoresItWhereThePlayerHasNoAccountYet)
{
    struct Case {
        const char* what;
        PlayerRecord onDisk;  // slot 1 when the hold comes
        size_t keptSlot;
        KeptAccount::Outcome outcome;
        std::string webIdAfter;  // of slot 1 in U.dbf
    };
    const Case cases[] = {
        {"no account yet", Record("PANN0001", "Ann", ""), 1, KeptAccount::Outcome::Stored, kKept},
        {"this very account already", Record("PANN0001", "Ann", kKept), 1, KeptAccount::Outcome::Stored, kKept},
        {"another launcher's account", Record("PANN0001", "Ann", "FEDCBA9876543210"), 1,
         KeptAccount::Outcome::AlreadyRegistered, "FEDCBA9876543210"},
        {"another player in the slot", Record("PCYX0003", "Cy", ""), 1, KeptAccount::Outcome::PlayerGone, ""},
        {"a slot past the file", Record("PANN0001", "Ann", ""), 2, KeptAccount::Outcome::PlayerGone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder state;
        InstallationFolder install;
        ASSERT_EQ(PlayerStore().Append(Record("PBOB0002", "Bob", "")), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(c.onDisk), StoreStatus::Ok);
        PlayerRoster roster;
        ASSERT_EQ(roster.Load(), StoreStatus::Ok);

        KeptAccount kept(state.Path().string(), install.Path().string());
        ASSERT_EQ(kept.Keep(c.keptSlot, Record("PANN0001", "Ann", ""), kKept), "");
        ASSERT_FALSE(kept.Empty());
        const KeptAccount::Stored stored = kept.Store(roster, SoleWriter());
        ASSERT_EQ(stored.results.size(), 1u);
        EXPECT_TRUE(stored.problems.empty());
        EXPECT_EQ(stored.results[0].outcome, c.outcome);
        EXPECT_EQ(stored.results[0].name, "Ann");
        EXPECT_EQ(stored.results[0].webId, kKept);
        EXPECT_TRUE(kept.Empty());
        EXPECT_FALSE(std::filesystem::exists(kept.FileOf(kKept))) << "the settled account's file stays";
        EXPECT_TRUE(kept.Store(roster, SoleWriter()).results.empty()) << "stored twice";

        std::vector<PlayerRecord> players;
        ASSERT_EQ(PlayerStore().Load(players), StoreStatus::Ok);
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[1].webId, c.webIdAfter);
        EXPECT_EQ(players[0].webId, "");
    }
}

TEST_F(KeptAccountTest, NothingKeptStoresNothing)
{
    LayOut(Record("PANN0001", "Ann", ""));
    KeptAccount kept = Kept();
    EXPECT_TRUE(kept.Empty());
    const KeptAccount::Stored stored = kept.Store(m_roster, SoleWriter());
    EXPECT_TRUE(stored.results.empty());
    EXPECT_TRUE(stored.problems.empty());
    EXPECT_EQ(WebIdOnDisk(1), "");
}

// The account outlives the launcher that kept it: its file is written whole when it is
// kept, and a launcher started later (a new KeptAccount over the same folders) reads it
// back as it was, with a name and folder of any bytes, and stores it.
TEST_F(KeptAccountTest, AKeptAccountIsInItsFileForTheNextLauncher)
{
    const std::string name = "Ann %1 = \xE9\n";  // bytes a file of lines must carry whole
    LayOut(Record("PANN0001", name, ""));
    {
        KeptAccount first = Kept();
        ASSERT_EQ(first.Keep(1, Record("PANN0001", name, ""), kKept), "");
        ASSERT_TRUE(std::filesystem::is_regular_file(first.FileOf(kKept)));
        EXPECT_EQ(first.FileOf(kKept).rfind(m_state.Path().string() + "/", 0), 0u);
    }  // killed before its next hold

    KeptAccount next = Kept();
    const std::vector<KeptAccount::Account> waiting = next.Waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].folder, m_install.Path().string());
    EXPECT_EQ(waiting[0].slot, 1u);
    EXPECT_EQ(waiting[0].playerId, RecordIdFromText("PANN0001"));
    EXPECT_EQ(waiting[0].name, name);
    EXPECT_EQ(waiting[0].webId, kKept);
    EXPECT_EQ(waiting[0].file, next.FileOf(kKept));

    std::string problem;
    const std::optional<KeptAccount::Account> parsed = KeptAccount::Parse(Contents(waiting[0].file), problem);
    ASSERT_TRUE(parsed) << problem;
    EXPECT_EQ(KeptAccount::Record(*parsed), Contents(waiting[0].file)) << "written as read";

    const KeptAccount::Stored stored = next.Store(m_roster, SoleWriter());
    ASSERT_EQ(stored.results.size(), 1u);
    EXPECT_EQ(stored.results[0].outcome, KeptAccount::Outcome::Stored);
    EXPECT_EQ(WebIdOnDisk(1), kKept);
    EXPECT_FALSE(std::filesystem::exists(waiting[0].file));
    EXPECT_TRUE(Kept().Empty());
}

// Two installation folders keep their accounts apart in one state folder: each stores
// only its own, and a file named as this installation's that holds another folder's
// account (two paths of one hash) is left to that folder's launcher.
TEST_F(KeptAccountTest, TwoInstallationFoldersKeepTheirAccountsApart)
{
    LayOut(Record("PANN0001", "Ann", ""));
    const TempFolder other;  // another installation folder
    KeptAccount there(m_state.Path().string(), other.Path().string());
    ASSERT_EQ(there.Keep(0, Record("PANN0001", "Ann", ""), "THEREACCOUNT0001"), "");
    KeptAccount here = Kept();
    ASSERT_EQ(here.Keep(1, Record("PANN0001", "Ann", ""), kKept), "");
    EXPECT_NE(here.FileOf(kKept), there.FileOf(kKept));

    // Named as this installation's, made for the other one.
    KeptAccount::Account stranger = there.Waiting().at(0);
    stranger.webId = "STRANGER00000001";
    const std::string strangerFile = here.FileOf(stranger.webId);
    m_state.Write(std::filesystem::path(strangerFile).filename().string(), KeptAccount::Record(stranger));

    ASSERT_EQ(here.Waiting().size(), 1u);
    EXPECT_EQ(here.Waiting()[0].webId, kKept);
    EXPECT_TRUE(here.UntoldProblems().empty()) << "another installation's file is not damaged";
    ASSERT_EQ(there.Waiting().size(), 1u);
    EXPECT_EQ(there.Waiting()[0].webId, "THEREACCOUNT0001");

    // Holding this installation's folder stores this installation's account only.
    const KeptAccount::Stored stored = here.Store(m_roster, SoleWriter());
    ASSERT_EQ(stored.results.size(), 1u);
    EXPECT_EQ(stored.results[0].webId, kKept);
    EXPECT_TRUE(std::filesystem::exists(there.FileOf("THEREACCOUNT0001")));
    EXPECT_TRUE(std::filesystem::exists(strangerFile));
    EXPECT_EQ(WebIdOnDisk(1), kKept);
}

// A kept file that cannot be read is refused with a line naming it and why, told once,
// and left as it is: nothing is stored from it, and nothing written over it.
TEST_F(KeptAccountTest, ADamagedFileIsToldOnceAndLeftAsItIs)
{
    LayOut(Record("PANN0001", "Ann", ""));
    KeptAccount::Account account{m_install.Path().string(), 1, RecordIdFromText("PANN0001"), "Ann", kKept, ""};
    const std::string whole = KeptAccount::Record(account);
    const std::string heading = whole.substr(0, whole.find('\n') + 1);
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // part of the line told
    };
    const Case cases[] = {
        {"empty", "", "first line"},
        {"cut short", whole.substr(0, whole.size() - 3), "cut short"},
        {"another file's heading", "[Settings]\n" + whole.substr(heading.size()), "first line"},
        {"a line missing", heading + "folder=/x\nslot=1\nplayer=PANN0001\nname=Ann\n", "lines"},
        {"a bad escape", heading + "folder=/x\nslot=1\nplayer=PANN0001\nname=A%G1\naccount=X\n", "line 5"},
        {"a key out of place", heading + "slot=1\nfolder=/x\nplayer=PANN0001\nname=Ann\naccount=X\n", "line 2"},
        {"a slot that is no number", heading + "folder=/x\nslot=-1\nplayer=PANN0001\nname=Ann\naccount=X\n",
         "cannot be right"},
        {"a player id of seven bytes", heading + "folder=/x\nslot=1\nplayer=PANN001\nname=Ann\naccount=X\n",
         "cannot be right"},
        {"a relative folder", heading + "folder=x\nslot=1\nplayer=PANN0001\nname=Ann\naccount=X\n",
         "cannot be right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptAccount kept = Kept();
        std::string problem;
        EXPECT_FALSE(KeptAccount::Parse(c.bytes, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;

        const std::string file = kept.FileOf(kKept);
        m_state.Write(std::filesystem::path(file).filename().string(), c.bytes);
        EXPECT_TRUE(kept.Empty());
        const KeptAccount::Stored stored = kept.Store(m_roster, SoleWriter());
        EXPECT_TRUE(stored.results.empty());
        ASSERT_EQ(stored.problems.size(), 1u);
        EXPECT_EQ(stored.problems[0], file + " " + problem);
        EXPECT_TRUE(kept.UntoldProblems().empty()) << "told twice";
        EXPECT_TRUE(KeptAccount(m_state.Path().string(), m_install.Path().string()).UntoldProblems().size() == 1)
            << "a new launcher tells it again";
        EXPECT_EQ(Contents(file), c.bytes);
        EXPECT_EQ(WebIdOnDisk(1), "");
        std::filesystem::remove(file);
    }
}

// Without a state folder it can write, the account waits in memory only (the problem
// says why), and the next hold stores it all the same.
TEST_F(KeptAccountTest, AnAccountWhoseFileCannotBeWrittenWaitsInMemory)
{
    LayOut(Record("PANN0001", "Ann", ""));
    const std::filesystem::path blocked = m_state / "not-a-folder";
    m_state.Write("not-a-folder", "a file where the state folder should be");
    struct Case {
        const char* what;
        std::optional<std::string> stateFolder;
        const char* problem;
    };
    const Case cases[] = {
        {"no state folder", std::nullopt, "XDG_STATE_HOME"},
        {"a state folder that cannot be made", (blocked / "launcher").string(), "could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptAccount kept(c.stateFolder, m_install.Path().string());
        const std::string problem = kept.Keep(1, Record("PANN0001", "Ann", ""), kKept);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        ASSERT_EQ(kept.Waiting().size(), 1u);
        EXPECT_EQ(kept.Waiting()[0].file, "");
        const KeptAccount::Stored stored = kept.Store(m_roster, SoleWriter());
        ASSERT_EQ(stored.results.size(), 1u);
        EXPECT_EQ(stored.results[0].outcome, KeptAccount::Outcome::Stored);
        EXPECT_TRUE(kept.Empty());
        EXPECT_EQ(WebIdOnDisk(1), kKept);
        ASSERT_EQ(PlayerStore().WriteField(1, PlayerRecord::Field::WebId, Record("PANN0001", "Ann", "")),
                  StoreStatus::Ok);
        ASSERT_EQ(m_roster.Load(), StoreStatus::Ok);
    }
}

}  // namespace
}  // namespace kept_account_test
