#pragma once
#include <string>

// What a clicked link label opens its target with. The launcher has one for its whole
// run, the desktop's handler (DesktopOpener: pages in the browser, help files by their
// type); tests put a recording one in its place while they run.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // `target` as the label holds it: a web address or a file in the game's spelling.
    virtual void Open(const std::string& target) = 0;

    // The opener in use.
    static LinkOpener& Current();
    // Puts `opener` in use (the caller keeps it alive while it is); null puts the
    // desktop's back. Returns the one that was in use.
    static LinkOpener* Replace(LinkOpener* opener);
};
