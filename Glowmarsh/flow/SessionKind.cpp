/*
 * Sorts a session by its file name alone, without opening the file, and falls back to an ordinary
 * level.
 */
#include "Glowmarsh/flow/SessionKind.h"

#include "Base/AsciiCase.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 2> kCreditsNames = {"DATA\\LEVELS\\CREDITS.MAP", "CREDITS.MAP"};
constexpr std::array<std::string_view, 4> kMissionNames = {"DATA\\LEVELS\\MISSCOMP.MAP", "MISSCOMP.MAP",
                                                           "DATA\\LEVELS\\MISSCOMPDEMO.MAP", "MISSCOMPDEMO.MAP"};

template <size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    for (std::string_view candidate : names)
        if (EqualsIgnoreCase(name, candidate))
            return true;
    return false;
}

}  // namespace

SessionKind ChooseSessionKind(std::string_view sessionFile)
{
    // This test runs before the name lists, so a name with ".bml" in it never reaches them.
    if (sessionFile.find(".bml") != std::string_view::npos)
        return SessionKind::Story;
    if (IsOneOf(sessionFile, kCreditsNames))
        return SessionKind::Credits;
    if (IsOneOf(sessionFile, kMissionNames))
        return SessionKind::MissionComplete;
    // A listed name under another folder, such as "OLD\CREDITS.MAP", also ends here.
    return SessionKind::Level;
}
