#pragma once
#include "Launcher/PageSwitch.h"

#include <functional>

class GuidSource;
class PlayerLists;
class PlayerRoster;
class QWidget;
class WriteGate;

// What the pages of the main window share, given to each page by the window: the
// window itself (the parent of every control), the player table and its lists, the
// Play button and page background, and the moves between pages.
class PageHost {
public:
    virtual ~PageHost() = default;

    virtual QWidget& Window() = 0;
    virtual PlayerRoster& Roster() = 0;
    virtual PlayerLists& Lists() = 0;
    virtual GuidSource& Guids() = 0;
    // Every write to Data\Profiles runs inside this: holding the folder's lock, with the
    // player table just read again, and the players shown as they are afterwards; `work`
    // gets the hold, to ask right before each of its writes. False, after a box saying
    // so, when another launcher holds the folder: `work` did not run.
    virtual bool HoldTheFolder(const std::function<void(WriteGate& gate)>& work) = 0;

    // The Play button at its one place, or hidden.
    virtual void ShowPlay(bool shown) = 0;
    virtual void ShowBackground() = 0;
    // What a page button does: shows its page, or hides it when it is the page shown.
    virtual void TogglePage(LauncherPage page) = 0;
    // Shows `page`, drawn afresh, whether or not it was shown.
    virtual void ShowPageAfresh(LauncherPage page) = 0;
    virtual bool IsShown(LauncherPage page) const = 0;
};
