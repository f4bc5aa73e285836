#include "tools/ccftool/CcfTerminalName.h"

#include "Base/Utf8.h"

#include <cstdio>

namespace {

constexpr std::string_view kQuoteOpen = "$'";

constexpr size_t kLongestSequence = 4;

// Bytes of the well-formed UTF-8 sequence that starts at text[at]; 0 when none does. No
// sequence begins another, so the shortest well-formed start is the one.
size_t SequenceAt(std::string_view text, size_t at)
{
    for (size_t length = 1; length <= kLongestSequence && length <= text.size() - at; ++length)
        if (Utf8::IsValid(text.substr(at, length)))
            return length;
    return 0;
}

char32_t CodePoint(std::string_view sequence)
{
    constexpr unsigned char kLeadBits[kLongestSequence] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size() - 1];
    for (size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    return c;
}

// What a terminal acts on instead of showing: the C0 controls, DEL, the C1 controls and the
// bidirectional embeddings, overrides and isolates.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendHex(const char* format, unsigned value, std::string& out)
{
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

void AppendEscaped(char32_t c, std::string& out)
{
    switch (c) {
    case U'\n':
        out += "\\n";
        return;
    case U'\t':
        out += "\\t";
        return;
    case U'\r':
        out += "\\r";
        return;
    }
    AppendHex(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c), out);
}

// The name in $'...' quotes; `escaped` tells whether anything in it needed more than
// quoting.
std::string Quoted(std::string_view name, bool& escaped)
{
    std::string out(kQuoteOpen);
    escaped = false;
    for (size_t at = 0; at < name.size();) {
        const size_t length = SequenceAt(name, at);
        if (length == 0) {
            AppendHex("\\x%02x", static_cast<unsigned char>(name[at]), out);
            escaped = true;
            ++at;
            continue;
        }
        const std::string_view sequence = name.substr(at, length);
        const char32_t c = CodePoint(sequence);
        if (IsControl(c)) {
            AppendEscaped(c, out);
            escaped = true;
        } else {
            if (c == U'\\' || c == U'\'')
                out += '\\';
            out += sequence;
        }
        at += length;
    }
    out += '\'';
    return out;
}

// Whether the name prints as it is; otherwise `quoted` holds its quoted form.
bool PrintsAsItIs(std::string_view name, std::string& quoted)
{
    bool escaped = false;
    quoted = Quoted(name, escaped);
    return !escaped && !name.starts_with(kQuoteOpen);
}

}  // namespace

std::string CcfTerminalName::Of(std::string_view name)
{
    std::string quoted;
    return PrintsAsItIs(name, quoted) ? std::string(name) : quoted;
}

std::string CcfTerminalName::InMessage(std::string_view name)
{
    std::string quoted;
    if (!PrintsAsItIs(name, quoted))
        return quoted;
    std::string plain(1, '"');
    plain.append(name).push_back('"');
    return plain;
}
