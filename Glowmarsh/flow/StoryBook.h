#pragma once
#include "Glowmarsh/flow/StoryPlaylist.h"

#include <array>
#include <cstdint>
#include <string>

// What a story page does with one of its controls each frame.
enum class PageControl : uint8_t { Hide, Show, Keep };

// A story session's place in its playlist: which page shows, what kind of page it is,
// and which of the four page controls (previous, next, skip, play) it offers.
class StoryBook {
public:
    void Open(StoryPlaylist playlist);

    const StoryPlaylist& Playlist() const { return m_playlist; }
    size_t CurrentPage() const { return m_current; }
    const std::string& CurrentPageName() const;  // empty with no pages
    bool IsLastPage() const { return m_current + 1 == m_playlist.Count(); }

    // "DEMO1" to "DEMO4": pages that fade out on Jump. Another digit or letter after
    // "DEMO" names an ordinary page.
    bool IsDemoPage() const;
    // The intro, the timed intro and the demo pages run by themselves, with no cursor.
    bool HasNoCursorPage() const;
    // Those, and the tutorial choice: pages with handling of their own and no controls.
    bool IsSpecialPage() const;

    // One page on (step > 0) or back (step < 0), never past either end.
    void Turn(int step);
    // Previous, next, skip, play: shown, hidden or kept as they are on the current page.
    std::array<PageControl, 4> Controls() const;

private:
    StoryPlaylist m_playlist;
    size_t m_current = 0;
};
