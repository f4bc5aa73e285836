#pragma once
#include "Glowmarsh/flow/IntroSoundtrack.h"
#include "Glowmarsh/flow/StoryBook.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <string>

class Minimenu;
class ScreenCursor;
struct EngineServices;
struct SessionContext;

// A story session: pages of UI movies from a playlist. The intro and the demo pages
// fade out on Jump, the timed intro ends by itself, the tutorial page asks for the
// player's choice, and ordinary pages are turned with Previous / Next / Skip / Play
// (keys, pad or clicks), 500 ms apart.
//
// Owns the book, the intro's sound track and the page and fade clocks. Borrows the
// session's context, the cursor and the minimenu from GameFlow.
class StorySession {
public:
    StorySession(SessionContext& context, ScreenCursor& cursor, Minimenu& menu);
    StorySession(const StorySession&) = delete;
    StorySession& operator=(const StorySession&) = delete;

    void Start(const EngineServices& services, const std::string& playlistFile);
    void Frame(const EngineServices& services);
    // Gives back the intro's sounds, if it made them.
    void Release(const EngineServices& services) { m_introSoundtrack.Release(services); }

    const StoryPlaylist& Playlist() const { return m_book.Playlist(); }
    size_t CurrentPage() const { return m_book.CurrentPage(); }

private:
    void LoadPageKindMovies(const EngineServices& services);
    void JoystickMapping(const EngineServices& services);
    void IntroPage(const EngineServices& services);
    void TimedIntroPage();
    void FadingPage(const EngineServices& services);
    void TutorialPage(const EngineServices& services);
    void NormalPage(const EngineServices& services);
    void Navigate(const EngineServices& services);
    void TurnPage(const EngineServices& services, int step);
    void ShowPageControls(const EngineServices& services) const;

    SessionContext& m_context;
    ScreenCursor& m_cursor;
    Minimenu& m_menu;
    StoryBook m_book;
    IntroSoundtrack m_introSoundtrack;
    Stopwatch m_pageClock;
    bool m_fading = false;
    Stopwatch m_fadeClock;
    float m_forwardBackValue = 0.0f;
    float m_leftRightValue = 0.0f;
};
