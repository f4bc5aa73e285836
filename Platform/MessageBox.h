#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Modal message boxes. Every box also prints its caption and text on stderr, so a
// run's log tells what the player saw.
//
// Headless runs set TORV_BOX_ANSWER=yes or =no: then no box is shown, nothing waits,
// and a Yes/No question gets that answer.
class MessageBox {
public:
    enum class Icon { None, Error, Exclamation, Information };

    // False when the box could not be shown (no window manager to place it, say): the
    // text then reached stderr, and is kept for TakeUnshown, so the program can show it
    // in its own window; a caller for whom that is not enough (a fatal error) decides.
    static bool Show(std::string_view caption, std::string_view text, Icon icon);
    // The boxes Show could not show since the last call, as "caption: text", oldest first.
    static std::vector<std::string> TakeUnshown();
    // true for Yes, false for No; nothing when the box could not be shown, so the
    // caller decides what an unasked question means instead of taking it as No.
    static std::optional<bool> AskYesNo(std::string_view caption, std::string_view text, Icon icon);
};
