/*
 * Turns three numbers into a fixed twelve-character head and appends the step symbols, giving back
 * nothing at all if one number does not fit.
 */
#include "tools/mkseq/SeqWriter.h"

#include <cstdio>

namespace {

constexpr size_t kFieldWidth = 4;

bool Field(std::string& out, int value)
{
    char text[16];
    // The format pads but does not cut: 7 becomes "0007", while 12345 gives five characters and is
    // refused.
    const int length = std::snprintf(text, sizeof text, "%04d", value);
    if (length != static_cast<int>(kFieldWidth))
        return false;
    out += text;
    return true;
}

}  // namespace

std::string SeqWriter::Head(int speed, int seconds, int spacing)
{
    std::string head;
    if (!Field(head, speed) || !Field(head, seconds) || !Field(head, spacing))
        return {};
    return head;
}

std::vector<uint8_t> SeqWriter::Write(int speed, int seconds, int spacing, std::string_view symbols)
{
    const std::string head = Head(speed, seconds, spacing);
    if (head.empty())
        return {};
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), symbols.begin(), symbols.end());
    return bytes;
}
