#pragma once
#include "Handover/SessionOutcome.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <optional>
#include <string_view>

class ScreenCursor;
struct EngineServices;
struct SessionContext;

// The minimenu the player opens with Escape (or the pad's seventh button) in levels,
// the credits, the medal screen and ordinary story pages: it pauses the game behind a half blackout and offers
// Restart and Exit. It owns its open state and its gate: the time since the last
// pause change, which must exceed 750 ms before Escape or a click counts, so one
// press never both opens and closes it.
//
// Borrows the session's context (bindings, pause switch) and the screen cursor; it
// does not end the session itself but reports the choice.
class Minimenu {
public:
    Minimenu(SessionContext& context, ScreenCursor& cursor);
    Minimenu(const Minimenu&) = delete;
    Minimenu& operator=(const Minimenu&) = delete;

    // The menu and its two half fades, each with its file; the level loads them with its
    // own screens.
    static constexpr std::string_view kMovie = "ZEP_MINIMENU";
    static constexpr std::string_view kMovieFile = "Data\\UI\\MiniMenu\\ZEP_Minimenu.tfm";
    static constexpr std::string_view kBlackIn50Movie = "ZEP_BLACKIN50";
    static constexpr std::string_view kBlackIn50File = "Data\\UI\\Common\\ZEP_BlackIn50.tfm";
    static constexpr std::string_view kBlackOut50Movie = "ZEP_BLACKOUT50";
    static constexpr std::string_view kBlackOut50File = "Data\\UI\\Common\\ZEP_BlackOut50.tfm";
    static void LoadMovies(const EngineServices& services);

    // Opens or closes the menu on Escape once the gate is open. Only the story's and
    // the level's blackout keeps running while paused.
    void Update(const EngineServices& services, bool blackoutRunsWhilePaused);
    // Restart (Loss) or Exit (Quit) when clicked or pressed on the pad while open;
    // when both hold in one frame, quitting stands. Reads the cursor's last hit test.
    std::optional<SessionOutcome> Choice(const EngineServices& services) const;

    bool IsOpen() const { return m_open; }
    void RestartGate() { m_gateClock.Start(); }
    bool IsGateOpen() const;

private:
    void Open(const EngineServices& services, bool blackoutRunsWhilePaused);
    void Close(const EngineServices& services);

    SessionContext& m_context;
    ScreenCursor& m_cursor;
    Stopwatch m_gateClock;
    bool m_open = false;
    bool m_cursorWasShown = false;  // the cursor movie is shown again when the menu closes
};
