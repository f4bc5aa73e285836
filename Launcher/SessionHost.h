#pragma once
#include "Launcher/LauncherTexts.h"
#include "Launcher/PageSwitch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class WriteGate;

// What the Play button starts from: the page shown and what its lists have chosen.
struct PlayChoice {
    std::optional<LauncherPage> page;
    std::string newGameMission;      // the New Game page's mission list ("<Select Mission>" for none)
    std::string singleLevelMission;  // the single-level page's mission list
    int levelIndex = 0;              // the single-level page's level list: 0 is "<Select Level>"
    std::string selectedLevelText;   // the level entry chosen there; empty for none
};

// The main window as the play road uses it: its pages, boxes and questions, its
// minimised and restored states and the timer of the watch over the game. The Qt
// window implements it; tests record what is asked of it.
class SessionHost {
public:
    enum class Icon { None, Stop, Exclamation };

    virtual ~SessionHost() = default;

    virtual PlayChoice Choice() const = 0;
    // The new-mission notice: true only for Yes.
    virtual bool AskNewMission() = 0;
    // A modal message box. It runs its own event loop, so watch ticks may come meanwhile.
    virtual void ShowBox(std::string_view caption, std::string_view text, Icon icon) = 0;
    // A box captioned "Error!" with the stop icon.
    void ShowError(std::string_view text) { ShowBox(launcher_texts::kErrorCaption, text, Icon::Stop); }

    // Shows the page drawn afresh, whether or not it was shown.
    virtual void ShowPage(LauncherPage page) = 0;
    // Draws the Mission Status page afresh when it is the page shown.
    virtual void RefreshMissionStatus() = 0;
    // The players as the table holds them now that it has followed the player file
    // (another launcher may have added players or moved them on): the lists hold every
    // player, the current one chosen, and the Mission Status page is drawn afresh when
    // it is the page shown.
    virtual void ShowPlayers() = 0;
    // The folder has just been taken, the player table read again, before the hold's own
    // work: what the window kept for it meanwhile (an online account) goes in first,
    // whatever the hold is for (Play and the watch's ticks among them), asking `gate`
    // before it writes.
    virtual void FolderTaken(WriteGate& /*gate*/) {}
    // Makes the player of that slot the one chosen in every player list.
    virtual void SelectPlayer(size_t slot) = 0;
    virtual void ShowPlay(bool shown) = 0;

    virtual void Minimise() = 0;
    virtual void Restore() = 0;
    // The watch: a tick every 500 ms until stopped. Starting it again restarts it.
    virtual void StartWatch() = 0;
    virtual void StopWatch() = 0;
};
