#pragma once
// A game playing on in a process of its own, with the runtime folder of a launcher that
// was killed: it holds its one-game-a-user lock there, which no launcher of another
// runtime folder sees, and the game's lock in Data/Profiles, until it is killed. As the
// game does, it takes the lock on the file at that name again, within a tenth of a
// second here, when the file it holds is removed or replaced.
#include "Handover/GameLock.h"
#include "Launcher/SpawnedGame.h"
#include "Platform/FileLock.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>

#include <unistd.h>

class GameOfAnotherRuntime final {
public:
    GameOfAnotherRuntime()
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const bool forked = m_game.Fork([&] {
            ::close(ready[0]);
            ::setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
            FileLock own(FileLock::RuntimeLockPath(SpawnedGame::kLockName), std::chrono::milliseconds(0));
            FileLock folder(FileLock::FolderLockPath(kGameLockFile), std::chrono::milliseconds(0));
            const char held = own.Acquire() == FileLock::Outcome::Held && folder.Acquire() == FileLock::Outcome::Held;
            if (::write(ready[1], &held, 1) != 1)
                return 1;
            for (;;) {
                if (!folder.NamesTheHeldFile())
                    folder.Renew();
                ::usleep(100 * 1000);
            }
        });
        ::close(ready[1]);
        char held = 0;
        m_holding = forked && ::read(ready[0], &held, 1) == 1 && held;
        ::close(ready[0]);
    }
    ~GameOfAnotherRuntime() { Kill(); }
    GameOfAnotherRuntime(const GameOfAnotherRuntime&) = delete;
    GameOfAnotherRuntime& operator=(const GameOfAnotherRuntime&) = delete;

    // It runs, holding both locks.
    bool Holding() const { return m_holding; }
    // Killed, and its locks gone with it. False when it had not ended by the hang bound.
    bool Kill()
    {
        if (!m_holding)
            return true;
        m_holding = false;
        m_game.Signal(SIGKILL);
        return m_game.WaitExit(HangBound::OneWaitMs()).has_value();
    }

private:
    const TempFolder m_runtime;
    ChildProcess m_game;
    bool m_holding = false;
};
