/*
 * Holds an account id on disk until it can go into the player's record. Keep writes the account as
 * a text record, under a name made from the installation's hash and the account id, or falls back
 * to m_memory. Look gathers what waits from both places; Waiting, Store and UntoldProblems start
 * from it, so the folder is read afresh at each call. Store passes each account to StoreOne and
 * lets Settle drop those that are done. Record and Parse are inverses and must change together.
 */
#include "Launcher/KeptAccount.h"

#include "Launcher/PlayerRoster.h"

#include "Platform/GameFile.h"
#include "Platform/UserStateFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Parse compares the whole first line with this text, so a changed wording makes the files already
// waiting unreadable: they are reported as problems and never stored.
constexpr std::string_view kRecordHeading = "Glowmarsh launcher: an online account to store in U.dbf";
constexpr std::string_view kAccountFileEnding = ".account";
// The record's lines after the heading, in their order.
constexpr std::string_view kRecordKeys[] = {"folder", "slot", "player", "name", "account"};

// A newline would end the value's line and "%" begins an escape, so neither may stand as itself.
// "=" may, since Parse cuts off only the known key in front.
bool IsPlainRecordByte(uint8_t byte)
{
    return byte > 0x20 && byte < 0x7F && byte != '%';
}

// "/" and "." are left out, so an account id of any bytes stays one plain file name and cannot
// lead to another folder.
bool IsFileNameByte(uint8_t byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Every byte `keep` does not take as "%HH": a name, path or id of any bytes fits on one
// line of the record, or in a file name.
std::string EscapeBytes(std::string_view bytes, bool (*keep)(uint8_t))
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // Unsigned, so that byte >> 4 below is an index from 0 to 15 for bytes from 0x80 up too.
        const auto byte = static_cast<uint8_t>(c);
        if (keep(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Undoes EscapeBytes for the record's values. A raw byte that IsPlainRecordByte refuses, such as a
// blank, means the text was not written by Record, and the whole value is refused.
std::optional<std::string> UnescapeBytes(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!IsPlainRecordByte(static_cast<uint8_t>(text[i])))
                return std::nullopt;
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // An escape takes three characters. In "ab%4" the "%" stands at 2 and only two are left,
        // so it is refused before the pointers below could pass the end.
        if (text.size() - i < 3)
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops at the first character that is no hex digit: "%4G" reads 4 without an
        // error but ends one character early, which only the comparison of `end` shows.
        if (error != std::errc() || end != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Names the file apart from every other installation folder's; the record names the
// folder in full, for two paths may share a hash.
std::string InstallationHash(std::string_view folder)
{
    // The hash is part of the names of files left by earlier runs, so another start value,
    // multiplier or order of the two steps would leave those files unfound.
    uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
    for (const char c : folder) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3u;
    }
    // Sixteen hex digits, padded with zeros, and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

// The prefix is made from m_folder, for the parameter `folder` has been moved from by then. This
// relies on m_folder being declared before m_prefix.
KeptAccount::KeptAccount(std::optional<std::string> stateFolder, std::string folder)
    : m_stateFolder(std::move(stateFolder)), m_folder(std::move(folder)), m_prefix(InstallationHash(m_folder) + "-")
{
}

KeptAccount KeptAccount::ForThisInstallation()
{
    const std::optional<std::string> folder = InstallationFolderPath();
    // Without its own path, a file could be stored by another installation's launcher.
    return folder ? KeptAccount(UserStateFolder(kProgram), *folder) : KeptAccount(std::nullopt, "");
}

std::string KeptAccount::Keep(size_t slot, const PlayerRecord& player, const std::string& webId)
{
    Account account{m_folder, slot, player.playerId, player.name, webId, ""};
    if (!m_stateFolder) {
        // The account is kept even though a problem is returned: the text tells that it will not
        // outlast this launcher, not that it was lost.
        m_memory.push_back(account);
        return "this user has no folder for the launcher's state (neither XDG_STATE_HOME nor HOME names one)";
    }
    account.file = FileOf(webId);
    const std::string record = Record(account);
    // Cleared so that the reason given below cannot be left over from some earlier call.
    errno = 0;
    if (MakeGameDirectory(*m_stateFolder)
        && ReplaceGameFile(account.file, std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size())))
        return {};
    const std::string why = account.file + " could not be written: " + std::strerror(errno);
    // An empty `file` is how Settle knows an account that waits in memory, so the path is dropped
    // once the message holds it.
    account.file.clear();
    m_memory.push_back(account);
    return why;
}

std::string KeptAccount::FileOf(const std::string& webId) const
{
    // For the id "a-7" the name is the sixteen hash digits, "-", "a%2D7" and ".account". The same
    // id always gives the same path, so keeping it twice leaves one file.
    return m_stateFolder ? *m_stateFolder + "/" + m_prefix + EscapeBytes(webId, IsFileNameByte) + std::string(kAccountFileEnding)
                         : std::string();
}

KeptAccount::Found KeptAccount::Look() const
{
    Found found;
    if (m_stateFolder) {
        std::vector<std::string> names = GameFolderNames(*m_stateFolder);
        // Sorted so that the order of storing follows the names and not the folder's listing. It
        // matters when two accounts wait for one player.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (!name.starts_with(m_prefix) || !name.ends_with(kAccountFileEnding))
                continue;
            const std::string file = *m_stateFolder + "/" + name;
            std::vector<uint8_t> bytes;
            if (!ReadGameFile(file, bytes)) {
                found.problems.push_back(file + " cannot be read: " + std::strerror(errno));
                continue;
            }
            std::string problem;
            std::optional<Account> account =
                Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem);
            if (!account) {
                // Parse words its problem to follow the file's name, as in "... is cut short: its
                // last line has no end".
                found.problems.push_back(file + " " + problem);
                continue;
            }
            // Another installation folder whose path has the same hash: its own launcher stores it.
            if (account->folder != m_folder)
                continue;
            // The record does not hold its own path; without it here Settle would take the account
            // for one in memory and leave the file.
            account->file = file;
            found.accounts.push_back(std::move(*account));
        }
    }
    found.accounts.insert(found.accounts.end(), m_memory.begin(), m_memory.end());
    return found;
}

std::vector<KeptAccount::Account> KeptAccount::Waiting() const
{
    return Look().accounts;
}

KeptAccount::Stored KeptAccount::Store(PlayerRoster& roster, WriteGate& gate)
{
    Stored stored;
    // Look returns copies, so Settle can erase from m_memory while this loop runs over
    // found.accounts.
    Found found = Look();
    for (const Account& account : found.accounts) {
        stored.results.push_back(StoreOne(roster, gate, account));
        // Refused by U.dbf, it waits for the next hold rather than being lost.
        if (stored.results.back().outcome != Outcome::NotWritten)
            Settle(account);
    }
    // The message itself is the key: the same problem of the same file is told once, whether here
    // or by UntoldProblems, and a file that fails in a new way is told again.
    for (std::string& problem : found.problems)
        if (m_toldProblems.insert(problem).second)
            stored.problems.push_back(std::move(problem));
    return stored;
}

std::vector<std::string> KeptAccount::UntoldProblems()
{
    std::vector<std::string> untold;
    for (std::string& problem : Look().problems)
        if (m_toldProblems.insert(problem).second)
            untold.push_back(std::move(problem));
    return untold;
}

KeptAccount::Result KeptAccount::StoreOne(PlayerRoster& roster, WriteGate& gate, const Account& account)
{
    Result result{Outcome::Stored, StoreStatus::Ok, account.name, account.webId};
    // Players are never removed: the slot holds the player still, unless the file was
    // replaced meanwhile.
    const PlayerRecord* player = roster.Slot(account.slot);
    // The order of the tests matters: the id is compared only once the slot is known to hold a
    // player, and SetWebId is reached only for the same player without an account. An account id
    // already in the record counts as Stored, so a file left after an earlier store settles
    // without a second write.
    if (!player || player->playerId != account.playerId)
        result.outcome = Outcome::PlayerGone;
    else if (!player->webId.empty())
        // Two accounts for one player: the one the files already know, and perhaps sent
        // scores under, is the one kept.
        result.outcome = player->webId == account.webId ? Outcome::Stored : Outcome::AlreadyRegistered;
    else if ((result.status = roster.SetWebId(account.slot, account.webId, gate)) != StoreStatus::Ok)
        result.outcome = Outcome::NotWritten;
    return result;
}

void KeptAccount::Settle(const Account& account)
{
    if (account.file.empty()) {
        std::erase_if(m_memory, [&](const Account& kept) { return kept.webId == account.webId; });
        return;
    }
    // Left behind, it is only met again at the next hold, and settled again the same way.
    if (!RemoveGameFile(account.file) && GameFileExists(account.file))
        std::fprintf(stderr, "KeptAccount: [%s] settled, but could not be removed: %s\n", account.file.c_str(),
                     std::strerror(errno));
}

std::string KeptAccount::Record(const Account& account)
{
    const std::string player(account.playerId.begin(), account.playerId.end());
    // In the order of kRecordKeys, which the loop below pairs with them by index. A name "Ann Lee"
    // at slot 3 gives the lines "slot=3" and "name=Ann%20Lee".
    const std::string values[] = {EscapeBytes(account.folder, IsPlainRecordByte), std::to_string(account.slot),
                                  EscapeBytes(player, IsPlainRecordByte), EscapeBytes(account.name, IsPlainRecordByte),
                                  EscapeBytes(account.webId, IsPlainRecordByte)};
    std::string record(kRecordHeading);
    record += '\n';
    for (size_t i = 0; i < std::size(kRecordKeys); ++i)
        record += std::string(kRecordKeys[i]) + "=" + values[i] + "\n";
    return record;
}

std::optional<KeptAccount::Account> KeptAccount::Parse(std::string_view bytes, std::string& problem)
{
    // Each line must end in a newline, so a file cut off within a line is noticed. Empty input
    // gives no lines and fails at the heading instead.
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            problem = "is cut short: its last line has no end";
            return std::nullopt;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty() || lines[0] != kRecordHeading) {
        problem = "is no file of a kept online account: its first line is not \"" + std::string(kRecordHeading) + "\"";
        return std::nullopt;
    }
    // The heading and five values make six lines; one more is refused just as one fewer is.
    if (lines.size() != 1 + std::size(kRecordKeys)) {
        problem = "holds " + std::to_string(lines.size()) + " lines, not " + std::to_string(1 + std::size(kRecordKeys));
        return std::nullopt;
    }
    std::string values[std::size(kRecordKeys)];
    for (size_t i = 0; i < std::size(kRecordKeys); ++i) {
        const std::string_view line = lines[1 + i];
        const std::string key = std::string(kRecordKeys[i]) + "=";
        // The key must stand at its own place, so reordered lines are refused. An empty value
        // passes here and is caught by the checks further down.
        std::optional<std::string> value = line.starts_with(key) ? UnescapeBytes(line.substr(key.size())) : std::nullopt;
        if (!value) {
            problem = "is damaged at line " + std::to_string(2 + i) + ": not a value of \"" + std::string(kRecordKeys[i]) +
                      "\"";
            return std::nullopt;
        }
        values[i] = std::move(*value);
    }
    Account account;
    account.folder = values[0];
    const auto [end, error] = std::from_chars(values[1].data(), values[1].data() + values[1].size(), account.slot);
    // Both tests are needed: "12x" reads as 12 without an error but stops before the "x", while an
    // empty text, a sign or a number too large for size_t is an error.
    const bool slotRead = error == std::errc() && end == values[1].data() + values[1].size();
    if (!slotRead || values[2].size() != account.playerId.size() || values[3].empty() || values[4].empty() ||
        account.folder.empty() || account.folder[0] != '/') {
        problem = "is damaged: its folder, slot, player, name or account id cannot be right";
        return std::nullopt;
    }
    // Fits exactly, because the size of values[2] was compared with the array's above.
    std::copy(values[2].begin(), values[2].end(), account.playerId.begin());
    account.name = values[3];
    account.webId = values[4];
    return account;
}
