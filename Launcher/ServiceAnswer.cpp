/*
 * Cuts a response body down to one bounded line, then reads that line as a yes-or-no number or as
 * record ids.
 */
#include "Launcher/ServiceAnswer.h"

#include <algorithm>
#include <cctype>

namespace service_answer {

std::string FirstLine(std::string_view body)
{
    std::string line;
    for (char c : body) {
        if (c == '\r')
            continue;
        line.push_back(c);
        if (c == '\n' || line.size() == kMaxLineLength)
            break;
    }
    return line;
}

bool AcceptsRegistration(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        ++i;
    // The first nonzero digit settles it, so no value is built that could overflow: "007" accepts,
    // "-0" and "0x1" do not.
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
        if (line[i] != '0')
            return true;
    return false;
}

std::vector<RecordId> NamedRecords(std::string_view line)
{
    std::vector<RecordId> ids;
    // Sixteen characters and a line feed give two ids, the line feed being left over.
    for (size_t at = 0; at + 8 <= line.size(); at += 8) {
        RecordId id{};
        std::copy_n(line.begin() + static_cast<std::ptrdiff_t>(at), 8, id.begin());
        ids.push_back(id);
    }
    return ids;
}

}  // namespace service_answer
