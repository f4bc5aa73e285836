#pragma once
#include <functional>
#include <string>

// What a clicked link label opens its target with. The launcher has one for its whole
// run, the desktop's handler (DesktopOpener: pages in the browser, help files by their
// type); tests put a recording one in its place while they run.
class LinkOpener {
public:
    // Told, some time after Open, that nothing opened `target`: what it was handed to
    // the desktop as (an address, or a file's full path) and why, in a line each.
    using FailureHandler = std::function<void(const std::string& opened, const std::string& why)>;

    virtual ~LinkOpener() = default;
    // `target` as the label holds it: a web address or a file in the game's spelling.
    // Returns at once; a failure is told to the failure handler when it is known.
    virtual void Open(const std::string& target) = 0;

    // The opener in use.
    static LinkOpener& Current();
    // Puts `opener` in use (the caller keeps it alive while it is); null puts the
    // desktop's back. Returns the one that was in use.
    static LinkOpener* Replace(LinkOpener* opener);
    // Who hears of targets that could not be opened (the main window, while it lives);
    // an empty handler leaves them on stderr alone.
    static void SetFailureHandler(FailureHandler handler);
    static void TellFailure(const std::string& opened, const std::string& why);
};
