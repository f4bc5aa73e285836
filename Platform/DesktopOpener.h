#pragma once
#include <string>
#include <string_view>

// Opens a web address or a file with the desktop's own handler (the browser for pages),
// the way the shell's "open" verb does: xdg-open, started apart from the caller, so the
// caller never waits for the browser and leaves no child behind.
//
// A target with a scheme ("http://…", "mailto:…") is passed as it is. Any other target
// is a file name in the game's spelling ("Help\Start.html", ".\Help\Movement.html") and
// is resolved against the installation folder (the current directory) first.
class DesktopOpener {
public:
    DesktopOpener() = delete;

    // False when the opener could not be started; says why on stderr. Whether the
    // handler then finds the page is not known here, as on Windows.
    static bool Open(std::string_view target);
    // What Open hands to xdg-open for `target`: the address, or the file's absolute path.
    static std::string OpenerArgument(std::string_view target);
};
