#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The buttons of the main window's left column, in column order. The first seven open
// a page; the web site and shop buttons open web pages and the exit button ends the
// program.
enum class LauncherPage {
    NewGame,
    MissionStatus,
    SingleLevel,
    Scores,
    Options,
    Help,
    Credits,
    WebSite,
    Shop,
    Exit,
};
inline constexpr size_t kLauncherPageCount = 10;

// Which page of the main window is shown: none, or exactly one. A page button shows its
// page, or hides it when it is the page shown; showing one hides whichever was shown.
class PageSwitch final {
public:
    struct Change {
        std::vector<LauncherPage> hide;  // in column order, the toggled page among them
        bool shown = false;              // the toggled page is shown afterwards
    };

    // What a page button does: flags its own page and every shown one for hiding, then
    // inverts its own page and clears the others.
    Change Toggle(LauncherPage page);
    // Shows `page` whether or not it was shown: pages that move the player to another
    // page, or redraw their own, go this way.
    Change ShowAfresh(LauncherPage page);

    bool IsShown(LauncherPage page) const { return m_shown[Index(page)]; }
    std::optional<LauncherPage> Shown() const;

private:
    static size_t Index(LauncherPage page) { return static_cast<size_t>(page); }

    std::array<bool, kLauncherPageCount> m_shown{};
};
