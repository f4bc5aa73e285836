#pragma once
#include <optional>
#include <string>

// The game program as the launcher's play road sees it: started from the installation
// folder without arguments, then watched until it has gone. SpawnedGame runs the real
// program; tests put a scripted stand-in in its place.
class GameRunner {
public:
    virtual ~GameRunner() = default;

    // Why the game cannot be started (no program file, not executable), or nothing.
    // Asked before a start changes any file, so a refused start changes none.
    virtual std::optional<std::string> StartProblem() const = 0;
    // Starts the game. Nothing on success, else why it did not start.
    virtual std::optional<std::string> Start() = 0;
    // True once the game started last has ended (and when none was started). A game
    // that has ended can write no file any more.
    virtual bool HasEnded() = 0;
    // True while any program holds the game's single-instance lock. The game lets it go
    // only after its marker file is written, and it goes with the process however it ends.
    virtual bool IsLockHeld() const = 0;
    // The signal that ended the game started last (killed, or crashed); nothing while
    // it runs and when it exited by itself.
    virtual std::optional<int> EndingSignal() const = 0;
};
