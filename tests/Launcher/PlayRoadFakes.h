#pragma once
// Stand-ins for what the play road borrows: the main window (a recording host), the
// game program (a scripted stand-in that reads the request and leaves result, marker
// and lock as its script says) and the calendar.
#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "Launcher/CalendarClock.h"
#include "Launcher/GameRunner.h"
#include "Launcher/GuidSource.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace play_road_test {

inline std::string PageName(LauncherPage page)
{
    switch (page) {
    case LauncherPage::NewGame: return "NewGame";
    case LauncherPage::MissionStatus: return "MissionStatus";
    case LauncherPage::SingleLevel: return "SingleLevel";
    case LauncherPage::Scores: return "Scores";
    case LauncherPage::Options: return "Options";
    case LauncherPage::Help: return "Help";
    case LauncherPage::Credits: return "Credits";
    case LauncherPage::WebSite: return "WebSite";
    case LauncherPage::Shop: return "Shop";
    case LauncherPage::Exit: return "Exit";
    }
    return "?";
}

// The main window, as far as the play road sees it: what it was asked to do, in order
// ("minimise", "page MissionStatus", "box Error!: ..."), and a page switch of its own.
class RecordingHost final : public SessionHost {
public:
    PlayChoice choice;
    bool newMissionAnswer = true;
    bool minimised = false;
    bool watching = false;
    bool playShown = true;
    int playersShown = 0;  // times the players were shown afresh from the table
    std::vector<std::string> events;
    std::vector<std::string> boxes;  // "caption: text"
    // Runs inside each box, as the box's own event loop would run the watch's ticks.
    std::function<void()> whileBoxShown;

    PlayChoice Choice() const override { return choice; }
    bool AskNewMission() override
    {
        events.push_back("ask new mission");
        return newMissionAnswer;
    }
    void ShowBox(std::string_view caption, std::string_view text, Icon) override
    {
        boxes.push_back(std::string(caption) + ": " + std::string(text));
        events.push_back("box " + boxes.back());
        if (whileBoxShown)
            whileBoxShown();
    }
    void ShowPage(LauncherPage page) override
    {
        choice.page = page;
        events.push_back("page " + PageName(page));
    }
    void RefreshMissionStatus() override
    {
        if (choice.page == LauncherPage::MissionStatus)
            events.push_back("refresh");
    }
    void ShowPlayers() override { ++playersShown; }
    void SelectPlayer(size_t slot) override { events.push_back("player " + std::to_string(slot)); }
    void ShowPlay(bool shown) override
    {
        playShown = shown;
        events.push_back(shown ? "play shown" : "play hidden");
    }
    void Minimise() override
    {
        minimised = true;
        events.push_back("minimise");
    }
    void Restore() override
    {
        minimised = false;
        events.push_back("restore");
    }
    void StartWatch() override { watching = true; }
    void StopWatch() override { watching = false; }

    bool Saw(const std::string& event) const
    {
        for (const std::string& e : events)
            if (e == event)
                return true;
        return false;
    }
};

// One run of the stand-in game. Times count the launcher's looks at the game (each
// tick looks once); at look 0 the first tick comes.
struct GameRun {
    std::optional<SessionResult> result;        // score.tmp, whole
    std::optional<std::vector<uint8_t>> raw;    // or these bytes as score.tmp (a result cut short)
    int resultAt = 0;
    SessionOutcome marker = SessionOutcome::None;
    int markerAt = 0;
    int endAt = 1;  // the lock goes and the process ends at this look: after its files
    bool readsRequest = true;  // false: ends before it reads temp.tmp (no display, say)
    std::optional<int> signal;  // the signal that ends it (a kill, a crash)
    std::function<void(int look)> atLook;  // anything more it does, after its files of that look

    static GameRun Ending(SessionOutcome marker, std::optional<SessionResult> result = std::nullopt)
    {
        GameRun run;
        run.result = result;
        run.marker = marker;
        return run;
    }
    static GameRun Won(int32_t score, int32_t limitMs = 300000, int32_t leftMs = 120000, int32_t wumpets = 3)
    {
        return Ending(SessionOutcome::Victory, SessionResult{score, limitMs, leftMs, wumpets});
    }
    static GameRun Story() { return Ending(SessionOutcome::Victory, SessionResult{}); }
};

// The game program stood in for: each start takes the next run of the script (a run
// that ends at once without anything when the script is empty), reads and deletes
// temp.tmp as the game does, and then leaves its files and holds its lock as the run
// says.
class ScriptedGame final : public GameRunner {
public:
    std::optional<std::string> startProblem;  // what StartProblem says
    std::optional<std::string> startFailure;  // what Start says, though StartProblem saw none
    std::deque<GameRun> script;
    std::vector<SessionRequest> requests;  // each start's temp.tmp as the game read it
    bool requestMissing = false;           // a start found no temp.tmp

    std::optional<std::string> StartProblem() const override { return startProblem; }
    std::optional<std::string> Start() override
    {
        if (startProblem)
            return startProblem;
        if (startFailure)
            return startFailure;
        m_run = GameRun{};
        if (!script.empty()) {
            m_run = script.front();
            script.pop_front();
        }
        std::vector<uint8_t> bytes;
        if (ReadGameFile(SessionRequest::kFile, bytes))
            requests.push_back(SessionRequest::Parse(bytes));
        else
            requestMissing = true;
        if (m_run.readsRequest)
            RemoveGameFile(SessionRequest::kFile);
        m_look = -1;
        m_running = true;
        return std::nullopt;
    }
    bool HasEnded() override
    {
        if (!m_running)
            return true;
        ++m_look;
        if (m_look == m_run.resultAt && m_run.result)
            m_run.result->Write();
        if (m_look == m_run.resultAt && m_run.raw)
            ReplaceGameFile(SessionResult::kFile, *m_run.raw);
        if (m_look == m_run.markerAt && m_run.marker != SessionOutcome::None)
            WriteMarkerFile(static_cast<int8_t>(m_run.marker));
        if (m_run.atLook)
            m_run.atLook(m_look);
        if (m_look >= m_run.endAt)
            m_running = false;
        return !m_running;
    }
    // Another copy of the game, not started here, holds the lock meanwhile.
    bool foreignLock = false;
    // Whether a game holds the lock cannot be told meanwhile: the lock file and why.
    std::optional<std::string> lockDoubt;
    LockLook LookAtLock() const override { return LockLook{m_running || foreignLock, lockDoubt}; }
    std::optional<int> EndingSignal() const override { return m_running ? std::nullopt : m_run.signal; }

    int Starts() const { return static_cast<int>(requests.size()); }
    bool Running() const { return m_running; }

private:
    GameRun m_run;
    int m_look = -1;
    bool m_running = false;
};

// Fresh GUIDs that never run out and never repeat: a count in base 36 in the bytes
// that make a ShortId.
class CountingGuids final : public GuidSource {
public:
    // Runs before the next GUID is handed out, once: a test's way to change the files
    // between two writes of the launcher.
    std::function<void()> beforeNext;

    bool NextGuid(Guid& out) override
    {
        if (beforeNext)
            std::exchange(beforeNext, nullptr)();
        out = Guid{};
        unsigned n = ++m_count;
        for (size_t i = 15; i >= 8; --i, n /= 36)
            out[i] = static_cast<uint8_t>(n % 36);
        return true;
    }

private:
    unsigned m_count = 0;
};

class FixedCalendar final : public CalendarClock {
public:
    int64_t now = 1700000000;
    int64_t NowSeconds() const override { return now; }
};

}  // namespace play_road_test
