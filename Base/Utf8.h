#pragma once
#include <string>
#include <string_view>

// UTF-8, as the archive's wide entry names and the content tools' file names use it.
class Utf8 {
public:
    Utf8() = delete;

    // Well formed: every sequence complete and in its shortest form, no surrogate
    // halves, nothing past U+10FFFF.
    static bool IsValid(std::string_view text);
    // Appends UTF-16 units as UTF-8; a surrogate pair is one character. False, with
    // out as it was, when a surrogate half stands alone.
    static bool AppendUtf16(std::u16string_view units, std::string& out);
};
