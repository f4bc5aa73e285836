/*
 * Checks UTF-8 text and turns UTF-16 units into UTF-8. The checker reads a lead byte, folds the
 * continuation bytes into one code point and judges the value; the converter works the other way,
 * joining surrogate pairs before it encodes them. Neither keeps state between calls.
 */
#include "Base/Utf8.h"

namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte opens and the smallest code point it may carry;
// 0 for a byte that opens none.
struct Utf8Lead {
    size_t length;
    char32_t least;
    char32_t bits;
};

Utf8Lead LeadOf(unsigned char byte)
{
    if (byte < 0x80)
        return {1, 0, byte};
    if ((byte & 0xE0) == 0xC0)
        return {2, 0x80, byte & 0x1Fu};
    if ((byte & 0xF0) == 0xE0)
        return {3, 0x800, byte & 0x0Fu};
    if ((byte & 0xF8) == 0xF0)
        return {4, 0x10000, byte & 0x07u};
    return {0, 0, 0};
}

void AppendCodePoint(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool Utf8::IsValid(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const Utf8Lead lead = LeadOf(static_cast<unsigned char>(text[i]));
        // The length is compared with the bytes left, so a sequence cut off by the end of the text
        // fails here and the inner loop cannot read past it.
        if (lead.length == 0 || lead.length > text.size() - i)
            return false;
        char32_t c = lead.bits;
        for (size_t k = 1; k < lead.length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte))
                return false;
            // C3 A9 as an example: the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            c = (c << 6) | (byte & 0x3Fu);
        }
        // C0 80 decodes to 0, below the least value 0x80 for two bytes, so an overlong form is
        // refused.
        if (c < lead.least || c > kLastCodePoint || (c >= kHighSurrogateFirst && c < kSurrogateEnd))
            return false;
        i += lead.length;
    }
    return true;
}

bool Utf8::AppendUtf16(std::u16string_view units, std::string& out)
{
    // Collected apart, so a failure halfway leaves out untouched.
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= kLowSurrogateFirst && c < kSurrogateEnd)
            return false;
        if (c >= kHighSurrogateFirst && c < kLowSurrogateFirst) {
            // A high half at the very end gets 0 here and fails the range test.
            const char32_t low = i + 1 < units.size() ? units[i + 1] : 0;
            if (low < kLowSurrogateFirst || low >= kSurrogateEnd)
                return false;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
            ++i;
        }
        AppendCodePoint(c, text);
    }
    out += text;
    return true;
}
