#pragma once
#include <optional>
#include <string>

// The game program as the launcher's play road sees it: started from the installation
// folder without arguments, then watched until it has gone. SpawnedGame runs the real
// program; tests put a scripted stand-in in its place.
class GameRunner {
public:
    // What a look at the game's locks saw.
    struct LockLook {
        bool held = false;                 // a game holds one of them
        std::optional<std::string> doubt;  // it cannot be told: the lock file and why
        // Nobody holds the game's lock file, but it was made so lately that a game in play
        // may not have locked it yet: only LookAtLockWithoutWaiting tells it.
        bool young = false;
        // A game in doubt is a game in play: its files are left alone.
        bool InPlay() const { return held || young || doubt.has_value(); }
    };

    virtual ~GameRunner() = default;

    // Why the game cannot be started (no program file, not executable), or nothing.
    // Asked before a start changes any file, so a refused start changes none.
    virtual std::optional<std::string> StartProblem() const = 0;
    // Starts the game. Nothing on success, else why it did not start.
    virtual std::optional<std::string> Start() = 0;
    // True once the game started last has ended (and when none was started). A game
    // that has ended can write no file any more.
    virtual bool HasEnded() = 0;
    // Whether any program holds the game's locks. The game lets them go only after its
    // marker file is written, and they go with the process however it ends.
    virtual LockLook LookAtLock() const = 0;
    // A look that takes a lock file just made for what it says now, where LookAtLock
    // waits until a game in play has had its time to lock it: for a look whose answer
    // touches no file.
    virtual LockLook GlanceAtLock() const { return LookAtLock(); }
    // A look that never waits: a lock file just made is told young instead of being
    // waited on, for a caller that simply looks again a moment later.
    virtual LockLook LookAtLockWithoutWaiting() const { return LookAtLock(); }
    // Whether a game holds the lock, or may: its lock cannot be looked at, or its lock
    // file is too young to tell. Never waits.
    bool IsLockHeldOrInDoubt() const { return LookAtLockWithoutWaiting().InPlay(); }
    // The signal that ended the game started last (killed, or crashed); nothing while
    // it runs and when it exited by itself.
    virtual std::optional<int> EndingSignal() const = 0;
};
