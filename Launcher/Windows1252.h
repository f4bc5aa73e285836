#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The launcher's texts are single bytes of the Windows-1252 set: player names (typed
// as Latin-1, which it contains), level titles from the mission databases and the
// country names. These turn them into Unicode where a page or a web address needs it.

// The code point of one byte; U+FFFD for the five bytes the set leaves undefined.
char32_t Windows1252CodePoint(uint8_t byte);
// The whole text as UTF-8.
std::string Windows1252ToUtf8(std::string_view text);
