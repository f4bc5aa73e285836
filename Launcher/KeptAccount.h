#pragma once
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordFile.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PlayerRoster;
class WriteGate;

// Online accounts the high-score service made for players while another launcher held
// Data\Profiles, whose ids could therefore not be written then. Nothing may be written
// there without the folder's lock, so each id waits in a small file of this user's own
// (the state folder, which no other user's launcher holds), one file per account named
// from the installation folder: a launcher killed before its next hold leaves the file,
// and the next launcher started from the same installation folder stores it. The first
// hold of the folder stores every account waiting for this installation before anything
// else is done, and the next press sends the player's scores under it instead of making
// another account. An account whose file cannot be written waits in this launcher's
// memory only, and goes with it.
class KeptAccount final {
public:
    // The folder under the user's state folder where the launcher keeps its files.
    static constexpr const char* kProgram = "glowmarsh-launcher";

    // What a hold made of a kept account. Whatever it was, it is kept no more afterwards,
    // unless U.dbf refused the write.
    enum class Outcome {
        Stored,             // in the player's record
        NotWritten,         // U.dbf refused the write (the status says why): it stays kept
        AlreadyRegistered,  // the player has an account by now (another launcher's): it stays
        PlayerGone,         // the file holds no such player at its place any more
    };
    struct Result {
        Outcome outcome = Outcome::Stored;
        StoreStatus status = StoreStatus::Ok;  // of the write, for NotWritten
        std::string name;                      // the player's, as U.dbf holds it
        std::string webId;
    };
    // An account as it waits.
    struct Account {
        std::string folder;  // the installation folder's absolute path
        size_t slot = 0;     // the player's place in U.dbf
        RecordId playerId{};
        std::string name;
        std::string webId;
        std::string file;  // where it is kept; empty while in memory only (not in the record)
    };
    // What a hold made of every account waiting, and the kept files that could not be read.
    struct Stored {
        std::vector<Result> results;
        std::vector<std::string> problems;
    };

    // Accounts made for the installation folder `folder` (an absolute path) are kept in
    // `stateFolder`; without one, in memory only.
    KeptAccount(std::optional<std::string> stateFolder, std::string folder);
    // The launcher's own: this user's state folder and the current directory.
    static KeptAccount ForThisInstallation();

    // The account made for `player`, who stood at `slot` of the table. Its file is written
    // whole before this returns; the problem when it could not be (the account then waits
    // in memory only), else empty.
    std::string Keep(size_t slot, const PlayerRecord& player, const std::string& webId);
    // Where the account `webId` of this installation is kept while it waits.
    std::string FileOf(const std::string& webId) const;
    // Every account waiting: those in memory and the files kept for this installation,
    // whichever launcher wrote them. Files that cannot be read are left out (UntoldProblems).
    std::vector<Account> Waiting() const;
    bool Empty() const { return Waiting().empty(); }
    // Holding the folder, the table just read again: writes every waiting id into its
    // player's record, unless the record has an account of its own by now, and keeps no
    // more what is settled. Nothing while nothing waits. A write the hold refuses (`gate`)
    // is one U.dbf refused: the account waits for the next hold.
    Stored Store(PlayerRoster& roster, WriteGate& gate);
    // Kept files that cannot be read, each told once: one line naming the file and why.
    // They are left as they are, for nothing of theirs is known.
    std::vector<std::string> UntoldProblems();
    // The accounts waiting in memory only are given up (the launcher closes).
    void ForgetUnkept() { m_memory.clear(); }

    // The file's bytes for `account`, and the account they hold: nothing, with `problem`
    // set, when they are no such record whole.
    static std::string Record(const Account& account);
    static std::optional<Account> Parse(std::string_view bytes, std::string& problem);

private:
    struct Found {
        std::vector<Account> accounts;
        std::vector<std::string> problems;
    };
    Found Look() const;
    static Result StoreOne(PlayerRoster& roster, WriteGate& gate, const Account& account);
    // The file of a settled account goes, or it stays in memory no more.
    void Settle(const Account& account);

    std::optional<std::string> m_stateFolder;
    std::string m_folder;
    std::string m_prefix;                 // of this installation's file names
    std::vector<Account> m_memory;        // accounts whose file could not be written
    std::set<std::string> m_toldProblems;  // the damaged files already told
};
