#pragma once
#include <optional>
#include <string_view>

// Modal message boxes. Every box also prints its caption and text on stderr, so a
// run's log tells what the player saw.
//
// Headless runs set TORV_BOX_ANSWER=yes or =no: then no box is shown, nothing waits,
// and a Yes/No question gets that answer.
class MessageBox {
public:
    enum class Icon { None, Error, Exclamation, Information };

    static void Show(std::string_view caption, std::string_view text, Icon icon);
    // true for Yes, false for No; nothing when the box could not be shown, so the
    // caller decides what an unasked question means instead of taking it as No.
    static std::optional<bool> AskYesNo(std::string_view caption, std::string_view text, Icon icon);
};
