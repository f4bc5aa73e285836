#pragma once
#include <optional>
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
    // As Open, but the caller learns how the opener ended: the descriptor returned (the
    // caller's to close) becomes readable once xdg-open has ended, and ExitStatus then
    // reads its status. -1 when the opener could not be started (why on stderr).
    static int Start(std::string_view target);
    // xdg-open's exit status from Start's descriptor: 0 opened, 2 no such file, 3 no
    // program for it, others a failure. Nothing when it did not say (it was killed).
    static std::optional<int> ExitStatus(int descriptor);
    // What Open hands to xdg-open for `target`: the address, or the file's absolute path.
    static std::string OpenerArgument(std::string_view target);
};
