#include "Platform/IniFile.h"

#include "Platform/GameFile.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// One line of the file, its line end kept apart so an edit can leave it as it was.
struct Line {
    std::string_view text;  // without the line end
    std::string_view end;   // "\r\n", "\n", or empty on an unterminated last line
};

// CR/LF, LF and a lone CR (files saved by old Mac editors) all end a line; a file of
// CR-only lines read as one line would hide every key and take new ones on its end.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) {
            lines.push_back({bytes.substr(pos), {}});
            break;
        }
        const size_t endLength = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? 2 : 1;
        lines.push_back({bytes.substr(pos, stop - pos), bytes.substr(stop, endLength)});
        pos = stop + endLength;
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
    size_t valueStart = 0;  // where the value begins in the line, blanks after '=' skipped
};

ParsedLine ParseLine(std::string_view text)
{
    ParsedLine parsed;
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == ';')
        return parsed;
    if (trimmed.front() == '[') {
        parsed.kind = LineKind::Section;
        parsed.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
        return parsed;
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = Trim(text.substr(0, equals));
    parsed.value = Trim(text.substr(equals + 1));
    const size_t valueStart = text.find_first_not_of(kBlanks, equals + 1);
    parsed.valueStart = valueStart == std::string_view::npos ? text.size() : valueStart;
    return parsed;
}

// Where a key lives in the file, or would go.
struct KeyPlace {
    size_t section = kNone;      // the first section of that name
    size_t key = kNone;          // its first line for the key
    size_t lastEntry = kNone;    // the section's last line that is neither blank nor a comment
};

KeyPlace Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    KeyPlace place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section) {
            if (place.section != kNone)
                break;  // the end of the first matching section
            if (EqualsNoCase(parsed.name, section))
                place.section = place.lastEntry = i;
            continue;
        }
        if (place.section == kNone)
            continue;
        if (parsed.kind == LineKind::Key && EqualsNoCase(parsed.name, key)) {
            place.key = i;
            break;
        }
        const std::string_view trimmed = Trim(lines[i].text);
        if (!trimmed.empty() && trimmed.front() != ';')
            place.lastEntry = i;
    }
    return place;
}

std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The value as it stands in the file (quotes removed); nullopt when the file, the
// section or the key is missing.
std::optional<std::string> FindValue(std::string_view path, std::string_view section, std::string_view key)
{
    std::vector<uint8_t> raw;
    if (!ReadGameFile(path, raw))
        return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(raw.data()), raw.size());
    const std::vector<Line> lines = SplitLines(bytes);
    const KeyPlace place = Locate(lines, Trim(section), Trim(key));
    if (place.key == kNone)
        return std::nullopt;
    return std::string(Unquoted(ParseLine(lines[place.key].text).value));
}

std::string CutTo(std::string_view text, size_t bufferSize)
{
    return std::string(text.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

// Leading decimal number, like atoi, but clamped where atoi's overflow is undefined.
int LeadingInt(std::string_view text)
{
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        pos = 1;
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        magnitude = std::min<int64_t>(magnitude * 10 + (text[pos] - '0'), int64_t{INT_MAX} + 1);
    const int64_t value = negative ? -magnitude : std::min<int64_t>(magnitude, INT_MAX);
    return static_cast<int>(value);
}

// Names and values that would not read back as written are refused.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view kBreaks("\r\n\0", 3);
    if (section.find_first_of(kBreaks) != std::string_view::npos || section.find(']') != std::string_view::npos)
        return false;
    if (key.empty() || key.find_first_of(kBreaks) != std::string_view::npos || key.find('=') != std::string_view::npos
        || key.front() == ';' || key.front() == '[')
        return false;
    return value.find_first_of(kBreaks) == std::string_view::npos;
}

std::string_view LineEndOf(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        if (!line.end.empty())
            return line.end;
    return "\n";
}

// The file's bytes with the key set; every line not touched is copied as it was.
std::string WithValue(std::string_view bytes, std::string_view section, std::string_view key,
                      std::string_view value)
{
    const std::vector<Line> lines = SplitLines(bytes);
    const std::string_view eol = LineEndOf(lines);
    const KeyPlace place = Locate(lines, section, key);
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(bytes.size() + entry.size() + section.size() + 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (i == place.key) {
            out.append(line.text.substr(0, ParseLine(line.text).valueStart)).append(value).append(line.end);
        } else if (place.key == kNone && i == place.lastEntry) {
            out.append(line.text).append(line.end.empty() ? eol : line.end).append(entry).append(eol);
        } else {
            out.append(line.text).append(line.end);
        }
    }
    if (place.section == kNone) {
        if (!lines.empty() && lines.back().end.empty())
            out.append(eol);
        if (!lines.empty() && !Trim(lines.back().text).empty())
            out.append(eol);  // a blank line between sections
        out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
    }
    return out;
}

}  // namespace

std::string IniFile::ReadString(std::string_view path, std::string_view section, std::string_view key,
                                std::string_view defaultValue, size_t bufferSize)
{
    const std::optional<std::string> value = FindValue(path, section, key);
    return CutTo(value ? std::string_view(*value) : defaultValue, bufferSize);
}

int IniFile::ReadInt(std::string_view path, std::string_view section, std::string_view key, int defaultValue)
{
    const std::optional<std::string> value = FindValue(path, section, key);
    return value ? LeadingInt(*value) : defaultValue;
}

bool IniFile::WriteString(std::string_view path, std::string_view section, std::string_view key,
                          std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    if (!IsWritable(section, key, value))
        return false;
    const std::string hostPath = PathResolver::Resolve(path);
    if (hostPath.empty())
        return false;
    std::vector<uint8_t> raw;
    // A file that exists but cannot be read must not be replaced by a fresh one.
    if (!ReadGameFile(hostPath, raw) && GameFileExists(hostPath))
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(raw.data()), raw.size());
    const std::string updated = WithValue(bytes, section, key, value);
    return ReplaceGameFile(hostPath, std::span(reinterpret_cast<const uint8_t*>(updated.data()), updated.size()));
}
