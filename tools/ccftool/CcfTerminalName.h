#pragma once
#include <string>
#include <string_view>

// A name from an archive (or a path from the command line) as the tool prints it. Archives
// come from anywhere, and a name may hold what a terminal obeys rather than shows: a
// newline that makes a second row, escape sequences that clear the screen or set the
// title, a right-to-left override that shows "txt.exe" as "exe.txt".
//
// A name of printable UTF-8 prints as it is, '\' separators included. Any other prints in
// ANSI-C quotes as bash reads them, $'...': C0 and C1 controls, DEL and the bidirectional
// controls (U+202A-U+202E, U+2066-U+2069) as \n, \t, \r, \xNN or \uNNNN, each byte that is
// no UTF-8 as \xNN, and '\' and '\'' as \\ and \'. The two forms never meet (a plain name
// that begins with $' is quoted too), so every printed name stands for one real name, and
// a quoted one pasted into bash gives the real name back.
class CcfTerminalName final {
public:
    CcfTerminalName() = delete;

    // As `list` prints it: the name itself, or quoted.
    static std::string Of(std::string_view name);
    // As the messages print it: a name that prints as it is in double quotes, any other
    // quoted as in Of.
    static std::string InMessage(std::string_view name);
};
