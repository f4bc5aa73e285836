/*
 * Keeps one flag per page, at most one of them set, and works out for the caller what to hide and
 * show.
 */
#include "Launcher/PageSwitch.h"

PageSwitch::Change PageSwitch::Toggle(LauncherPage page)
{
    Change change;
    const size_t own = Index(page);
    for (size_t i = 0; i < kLauncherPageCount; ++i)
        if (i == own || m_shown[i])
            change.hide.push_back(static_cast<LauncherPage>(i));
    const bool nowShown = !m_shown[own];
    m_shown.fill(false);
    m_shown[own] = nowShown;
    change.shown = nowShown;
    return change;
}

PageSwitch::Change PageSwitch::ShowAfresh(LauncherPage page)
{
    // With its flag cleared first, Toggle always inverts the page to shown, so a repeat cannot
    // hide it.
    m_shown[Index(page)] = false;
    return Toggle(page);
}

std::optional<LauncherPage> PageSwitch::Shown() const
{
    for (size_t i = 0; i < kLauncherPageCount; ++i)
        if (m_shown[i])
            return static_cast<LauncherPage>(i);
    return std::nullopt;
}
