/*
 * Compiles key = value text into fixed-size binary records and splices two such databases into a
 * twin. BuildMissionDatabase walks the text line by line; a [record] line appends a zeroed record,
 * and each later key is written by SetKey into the last one. SetKey returns an error text, empty
 * on success, to which the builder adds the line number. BuildTutorialTwin runs that builder on
 * both texts and then copies whole records, so it relies on each result being a multiple of
 * kRecordSize.
 */
#include "tools/missiondb/MissionText.h"

#include <charconv>
#include <cstring>

namespace {

// The layout has no gaps: id at 0, title at 8, difficulty at 72, time at 73, file at 77,
// description at 141 and four 4-byte awards from 653, which end at 669.
constexpr size_t kRecordSize = 669;

struct Field {
    const char* key;
    size_t offset;
    size_t width;  // text fields: bytes including the terminator; ids: 8
};
constexpr Field kTextFields[] = {
    {"title", 8, 64},
    {"file", 77, 64},
    {"description", 141, 512},
};

// Gives an empty view for blank text. The carriage return is included so that files with Windows
// line endings parse the same way.
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Writes the low byte first whatever the host's byte order, and byte by byte because offsets such
// as 73 are not aligned. 300 is stored as 2C 01 00 00.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The number must use up the whole trimmed text, so "12x" fails, as do empty text and values
// outside 32 bits. A minus sign is accepted, a plus sign is not.
bool ParseInt(std::string_view text, int32_t& out)
{
    text = Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Each backslash and n becomes a carriage return and line feed, two bytes for two, so the length
// does not change. Other backslashes, including one at the end, are kept.
std::string Unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Sets one key of the record that starts at `base`; an error text, or empty.
std::string SetKey(std::vector<uint8_t>& bytes, size_t base, std::string_view key, std::string_view value)
{
    if (key == "id") {
        if (value.size() > 8)
            return "id longer than 8 characters";
        // An id of 8 characters fills its field with no terminator; a shorter one in a new record
        // is followed by the zeros already there.
        std::memcpy(&bytes[base], value.data(), value.size());
        return {};
    }
    for (const Field& field : kTextFields) {
        if (key != field.key)
            continue;
        const std::string text = key == "description" ? Unescaped(value) : std::string(value);
        // An equal length is refused too, which leaves a byte for the terminating zero: a title of
        // 64 holds at most 63 characters.
        if (text.size() >= field.width)
            return std::string(field.key) + " longer than " + std::to_string(field.width - 1) + " characters";
        std::memcpy(&bytes[base + field.offset], text.data(), text.size());
        return {};
    }
    int32_t number = 0;
    if (key == "difficulty") {
        if (!ParseInt(value, number) || number < 0 || number > 255)
            return "difficulty is not a number from 0 to 255";
        bytes[base + 72] = static_cast<uint8_t>(number);
        return {};
    }
    if (key == "time") {
        if (!ParseInt(value, number))
            return "time is not a number";
        PutInt32(bytes, base + 73, number);
        return {};
    }
    if (key == "awards") {
        // Each pass takes one number off the front of value, so "10 20 30 40" lands at 653, 657,
        // 661 and 665. With too few numbers the next piece is empty and fails to parse; a fifth is
        // caught by the test after the loop.
        size_t at = 653;
        for (int i = 0; i < 4; ++i, at += 4) {
            value = Trim(value);
            const size_t gap = std::min(value.find_first_of(" \t"), value.size());
            if (!ParseInt(value.substr(0, gap), number))
                return "awards needs four numbers";
            PutInt32(bytes, base + at, number);
            value.remove_prefix(gap);
        }
        return Trim(value).empty() ? std::string() : "awards needs four numbers";
    }
    return "unknown key \"" + std::string(key) + "\"";
}

}  // namespace

// Works on a local vector, so out is unchanged on failure. Text without records succeeds and gives
// an empty database.
bool BuildMissionDatabase(std::string_view text, std::vector<uint8_t>& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Without a newline find gives npos, and the two min calls make the last line run to the
        // end of the text.
        const size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, newline));
        text.remove_prefix(std::min(newline + 1, text.size()));
        if (line.empty() || line.front() == '#')
            continue;
        std::string problem;
        if (line == "[record]") {
            // Keys that the text leaves out stay zero.
            bytes.resize(bytes.size() + kRecordSize, 0);
        } else if (bytes.empty()) {
            problem = "a key before the first [record]";
        } else if (const size_t equals = line.find('='); equals == std::string_view::npos) {
            problem = "expected key = value";
        } else {
            // Splits at the first equals sign, so a value may contain more of them.
            problem = SetKey(bytes, bytes.size() - kRecordSize, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    out = std::move(bytes);
    return true;
}

bool BuildTutorialTwin(std::string_view tutorialText, std::string_view missionText, std::vector<uint8_t>& out,
                       std::string& error)
{
    std::vector<uint8_t> tutorial;
    std::vector<uint8_t> mission;
    if (!BuildMissionDatabase(tutorialText, tutorial, error)) {
        error = "tutorial, " + error;
        return false;
    }
    if (!BuildMissionDatabase(missionText, mission, error)) {
        error = "mission, " + error;
        return false;
    }
    // The mission needs two records, 1338 bytes, because the second one is replaced below.
    if (tutorial.empty() || mission.size() < 2 * kRecordSize) {
        error = "a twin needs a tutorial record and a mission whose second record is the tutorial choice";
        return false;
    }
    // Keeps the mission's first record, puts every tutorial record in place of the second, then
    // adds the rest. Three tutorial records and a mission of four give 1 + 3 + 2 = 6.
    std::vector<uint8_t> twin(mission.begin(), mission.begin() + kRecordSize);
    twin.insert(twin.end(), tutorial.begin(), tutorial.end());
    twin.insert(twin.end(), mission.begin() + 2 * kRecordSize, mission.end());
    out = std::move(twin);
    return true;
}
