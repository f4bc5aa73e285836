#include "Launcher/KeptAccount.h"

#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "support/InstallationFolder.h"
#include "Launcher/SoleWriter.h"

#include <gtest/gtest.h>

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

// A kept account meets the player file as the next hold reads it: the player's record
// takes it unless it has an account of its own by then, or no longer holds that player.
TEST(KeptAccount, TheNextHoldStoresItWhereThePlayerHasNoAccountYet)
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
        InstallationFolder install;
        ASSERT_EQ(PlayerStore().Append(Record("PBOB0002", "Bob", "")), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(c.onDisk), StoreStatus::Ok);
        PlayerRoster roster;
        ASSERT_EQ(roster.Load(), StoreStatus::Ok);

        KeptAccount kept;
        kept.Keep(c.keptSlot, Record("PANN0001", "Ann", ""), kKept);
        ASSERT_FALSE(kept.Empty());
        const std::optional<KeptAccount::Result> result = kept.Store(roster, SoleWriter());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, c.outcome);
        EXPECT_EQ(result->name, "Ann");
        EXPECT_EQ(result->webId, kKept);
        EXPECT_TRUE(kept.Empty());
        EXPECT_FALSE(kept.Store(roster, SoleWriter())) << "stored twice";

        std::vector<PlayerRecord> players;
        ASSERT_EQ(PlayerStore().Load(players), StoreStatus::Ok);
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[1].webId, c.webIdAfter);
        EXPECT_EQ(players[0].webId, "");
    }
}

TEST(KeptAccount, NothingKeptStoresNothing)
{
    InstallationFolder install;
    ASSERT_EQ(PlayerStore().Append(Record("PANN0001", "Ann", "")), StoreStatus::Ok);
    PlayerRoster roster;
    ASSERT_EQ(roster.Load(), StoreStatus::Ok);
    KeptAccount kept;
    EXPECT_TRUE(kept.Empty());
    EXPECT_FALSE(kept.Store(roster, SoleWriter()));
    EXPECT_EQ(roster.Slot(0)->webId, "");
}

}  // namespace
}  // namespace kept_account_test
