#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "torvStatic/Movie/tfMovie.h"

struct EngineServices;

// Shows, over the game's picture, the texts of message boxes the system could not show
// (a display without a window manager, say), so an error still reaches the player: the
// notice movie's panel with the text in the movie system's font, each text for kShowMs,
// one after the other; Enter or Esc closes the one shown at once. Owns its movie, apart from the session's stage, so it outlives
// every session; borrows the services each call.
class ScreenNotice final {
public:
    static constexpr std::string_view kMovieFile = "Data\\UI\\Common\\ZEP_Notice.tfm";
    static constexpr std::string_view kTextElement = "NOTICE_TEXT";
    static constexpr uint32_t kShowMs = 8000;
    static constexpr std::string_view kCloseHint = "\n\n(Enter: close)";

    void Load(const EngineServices& services);
    void Release(const EngineServices& services);
    // Takes the boxes that could not be shown since the last call.
    void TakeUnshown(uint32_t nowMs);
    void Add(std::string text, uint32_t nowMs);
    // The close key's state this frame: its press closes the text shown (one text a
    // press, however long it is held). True when the key was the notice's, so the game
    // does not act on it too.
    bool FollowCloseKey(bool down, uint32_t nowMs);
    // Drops the text shown once its time is up, and shows the next.
    void Advance(uint32_t nowMs);
    // Draws the current text, if any, over a window of the given drawable size.
    void Draw(const EngineServices& services, int drawableWidth, int drawableHeight, int screenWidth,
              int screenHeight, uint32_t nowMs);
    bool IsShowing() const { return !m_texts.empty(); }
    const std::string* Current() const { return m_texts.empty() ? nullptr : &m_texts.front(); }

private:
    void ShowFront(uint32_t nowMs);
    void Close(uint32_t nowMs);

    tfMovie m_movie;
    bool m_loaded = false;
    std::deque<std::string> m_texts;  // the front one is shown
    uint32_t m_shownSinceMs = 0;
    bool m_closeKeyDown = false;
    bool m_keyTaken = false;  // the held key closed a notice
};
