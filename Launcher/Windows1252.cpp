/*
 * Converts Windows-1252 text to UTF-8 byte by byte: a table gives the code points of 0x80 to 0x9F,
 * other bytes are their own code point, and the result is appended as one to three bytes.
 */
#include "Launcher/Windows1252.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80 to 0x9F: where the set differs from Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Three bytes are enough, as no code point made here passes 0xFFFF: byte 0x80 becomes
        // 0x20AC, written E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t Windows1252CodePoint(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Without the cast, bytes from 0x80 up would be negative where char is signed.
    for (char c : text)
        AppendUtf8(out, Windows1252CodePoint(static_cast<uint8_t>(c)));
    return out;
}
