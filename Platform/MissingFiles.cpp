/*
 * Gathers missing names in one static list that exists only from a Watch's constructor to its
 * destructor; a note goes to LookupLog whether or not a watch is open.
 */
#include "Platform/MissingFiles.h"

#include "Platform/LookupLog.h"

#include <algorithm>
#include <optional>

namespace {

// The open watch's names; empty while no watch is open.
std::optional<std::vector<std::string>>& Watched()
{
    static std::optional<std::vector<std::string>> names;
    return names;
}

}  // namespace

void MissingFiles::Note(std::string_view gamePath)
{
    LookupLog::Missed("file", gamePath);
    std::optional<std::vector<std::string>>& names = Watched();
    if (!names || gamePath.empty())
        return;
    // Names are compared exactly, so spellings differing in case or separator stay separate.
    if (std::find(names->begin(), names->end(), gamePath) == names->end())
        names->emplace_back(gamePath);
}

MissingFiles::Watch::Watch()
{
    Watched().emplace();
}

MissingFiles::Watch::~Watch()
{
    Watched().reset();
}

std::vector<std::string> MissingFiles::Watch::Names() const
{
    return Watched().value_or(std::vector<std::string>());
}
