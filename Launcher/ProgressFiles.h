#pragma once
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordFile.h"

#include <string>

class PlayerRoster;
class SessionHost;

// The files of a player's progress as the play road uses them: the mission databases,
// refused with a box when one cannot be played, and the player file, whose level,
// mission and score are written together. Borrowed, owned by the main window: the
// player table (for its player file) and the window (for the boxes).
class ProgressFiles final {
public:
    ProgressFiles(const PlayerRoster& roster, SessionHost& host);

    // False, after the box, for a database that cannot be read or holds no record.
    bool LoadMission(const std::string& path, MissionDatabase& database) const;
    // The player's level, mission and score in U.dbf, in one write, without a word.
    StoreStatus WriteProgress(const PlayerRecord& player) const;
    // Missing, or there but not to be opened: nothing of the file can be relied on.
    static bool Unreadable(StoreStatus status);

private:
    const PlayerRoster& m_roster;
    SessionHost& m_host;
};
