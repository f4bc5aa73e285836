#include "Launcher/HandoverTakeOver.h"

#include "Handover/SessionResult.h"
#include "Launcher/GameRunner.h"
#include "Launcher/HandoverFiles.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlaySession.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <cstdint>
#include <string>
#include <vector>

HandoverTakeOver::HandoverTakeOver(const PlayerRoster& roster, SessionHost& host, const GameRunner& game,
                                   ResultRecorder& recorder)
    : m_roster(roster), m_host(host), m_game(game), m_recorder(recorder)
{
}

bool HandoverTakeOver::TakeOver()
{
    if (m_game.IsLockHeld())
        return false;
    RecoverUnwatchedResult();
    handover_files::RemoveAll();
    return true;
}

std::optional<size_t> HandoverTakeOver::SlotOfPlayer(const RecordId& playerId) const
{
    for (size_t slot = 0; slot < m_roster.Count(); ++slot)
        if (m_roster.Slot(slot)->playerId == playerId)
            return slot;
    return std::nullopt;
}

void HandoverTakeOver::RecoverUnwatchedResult()
{
    const std::optional<SessionClaim> claim = SessionClaim::Read();
    SessionClaim::Remove();
    if (!GameFileExists(SessionResult::kFile))
        return;
    SessionResult result;
    if (SessionResult::Read(result) != SessionResult::ReadStatus::Ok) {
        SetResultAside("it is cut short");
        return;
    }
    const std::optional<size_t> slot = claim ? SlotOfPlayer(claim->playerId) : std::nullopt;
    if (!slot) {
        SetResultAside(claim ? "its player is no longer in the player file" : "no launcher started its game");
        return;
    }
    // A new mission run begun since (by another launcher) makes the record played not
    // the player's any more.
    if (claim->mode == PlayMode::Mission && m_roster.Slot(*slot)->attemptId != claim->attemptId) {
        SetResultAside("its player has begun another mission since");
        return;
    }
    const PlaySession played{claim->mode, *slot, claim->levelId, claim->missionPath};
    if (m_recorder.Record(result, played) == ResultRecorder::Outcome::Refused) {  // told already: which file and why
        SetResultAside("it could not be recorded");
        return;
    }
    RemoveGameFile(SessionResult::kFile);
    m_host.ShowBox(launcher_texts::kApplicationName,
                   std::string(launcher_texts::kUnwatchedResultRecorded) + m_roster.Slot(*slot)->name + ".",
                   SessionHost::Icon::None);
}

void HandoverTakeOver::SetResultAside(std::string_view why)
{
    std::vector<uint8_t> bytes;
    ReadGameFile(SessionResult::kFile, bytes);
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = std::string(SessionResult::kFile) + ".unrecorded-" + std::to_string(n);
        if (GameFileExists(aside))
            continue;
        if (ReplaceGameFile(aside, bytes)) {
            RemoveGameFile(SessionResult::kFile);
            m_host.ShowBox(launcher_texts::kApplicationName,
                           std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ". It is kept as " +
                               aside + ".",
                           SessionHost::Icon::Exclamation);
            return;
        }
        break;
    }
    m_host.ShowBox(launcher_texts::kApplicationName,
                   std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) +
                       ". No copy of it could be kept.",
                   SessionHost::Icon::Exclamation);
}
