/*
 * Describes the launcher's pictures by id: size, kind of art, caption and colour. BuildTable joins
 * the rows written out in kNamedBitmaps with one row for each flag id outside kFlagGaps and sorts
 * them by id. LauncherBitmaps builds that table at its first call and hands out a view of it,
 * which FindLauncherBitmap searches by halves. LauncherBitmapFile needs the id alone and does not
 * consult the table.
 */
#include "Launcher/LauncherBitmaps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using Art = BitmapArt;
using namespace launcher_bitmaps;

// The pictures with a caption or a colour of their own. The launcher's buttons are
// keyed on black: the maker keeps pure black for the parts that must let the face show.
constexpr BitmapResource kNamedBitmaps[] = {
    {kWindowIcon, 32, 32, Art::WindowIcon, "", 0, 0, 0},
    // The main window's left column: 131 pixels wide, each as high as its slot.
    {kMissionStatusIdle, 131, 37, Art::ButtonIdle, "Mission Status", 0, 0, 0},
    {kShopIdle, 131, 38, Art::ButtonIdle, "Shop", 0, 0, 0},
    {kShopHot, 131, 38, Art::ButtonHot, "Shop", 0, 0, 0},
    {kWebSiteIdle, 131, 38, Art::ButtonIdle, "Web Site", 0, 0, 0},
    {kWebSiteHot, 131, 38, Art::ButtonHot, "Web Site", 0, 0, 0},
    {kMissionStatusHot, 131, 37, Art::ButtonHot, "Mission Status", 0, 0, 0},
    {kCreditsIdle, 131, 38, Art::ButtonIdle, "Credits", 0, 0, 0},
    {kCreditsHot, 131, 38, Art::ButtonHot, "Credits", 0, 0, 0},
    {kExitIdle, 131, 39, Art::ButtonIdle, "Exit", 0, 0, 0},
    {kExitHot, 131, 39, Art::ButtonHot, "Exit", 0, 0, 0},
    {kScoresHot, 131, 40, Art::ButtonHot, "Scores", 0, 0, 0},
    {kHelpIdle, 131, 38, Art::ButtonIdle, "Help", 0, 0, 0},
    {kHelpHot, 131, 38, Art::ButtonHot, "Help", 0, 0, 0},
    {kScoresIdle, 131, 40, Art::ButtonIdle, "Scores", 0, 0, 0},
    {kNewGameIdle, 131, 42, Art::ButtonIdle, "New Game", 0, 0, 0},
    {kSingleLevelIdle, 131, 36, Art::ButtonIdle, "Single Level", 0, 0, 0},
    {kSingleLevelHot, 131, 36, Art::ButtonHot, "Single Level", 0, 0, 0},
    {kNewGameHot, 131, 42, Art::ButtonHot, "New Game", 0, 0, 0},
    // Play stands on the page's lower edge and past it (launcher_layout::kPlay).
    {kPlayIdle, 122, 128, Art::PlayIdle, "Play", 0, 0, 0},
    {kPlayHot, 122, 128, Art::PlayHot, "Play", 0, 0, 0},
    {kOptionsIdle, 131, 38, Art::ButtonIdle, "Options", 0, 0, 0},
    {kOptionsHot, 131, 38, Art::ButtonHot, "Options", 0, 0, 0},
    {kPageBackground, 341, 358, Art::PageBackground, "", 0, 0, 0},
    // The options page's toggles, 112 x 22: normal idle, normal hot and chosen.
    {k640x480Chosen, 112, 22, Art::ButtonChosen, "640 x 480", 0, 0, 0},
    {k640x480Idle, 112, 22, Art::ButtonIdle, "640 x 480", 0, 0, 0},
    {k640x480Hot, 112, 22, Art::ButtonHot, "640 x 480", 0, 0, 0},
    {k800x600Chosen, 112, 22, Art::ButtonChosen, "800 x 600", 0, 0, 0},
    {k800x600Idle, 112, 22, Art::ButtonIdle, "800 x 600", 0, 0, 0},
    {k800x600Hot, 112, 22, Art::ButtonHot, "800 x 600", 0, 0, 0},
    {k1024x768Chosen, 112, 22, Art::ButtonChosen, "1024 x 768", 0, 0, 0},
    {k1024x768Idle, 112, 22, Art::ButtonIdle, "1024 x 768", 0, 0, 0},
    {k1024x768Hot, 112, 22, Art::ButtonHot, "1024 x 768", 0, 0, 0},
    {k1280x960Chosen, 112, 22, Art::ButtonChosen, "1280 x 960", 0, 0, 0},
    {k1280x960Idle, 112, 22, Art::ButtonIdle, "1280 x 960", 0, 0, 0},
    {k1280x960Hot, 112, 22, Art::ButtonHot, "1280 x 960", 0, 0, 0},
    {kHighChosen, 112, 22, Art::ButtonChosen, "High", 0, 0, 0},
    {kHighIdle, 112, 22, Art::ButtonIdle, "High", 0, 0, 0},
    {kHighHot, 112, 22, Art::ButtonHot, "High", 0, 0, 0},
    {kMediumChosen, 112, 22, Art::ButtonChosen, "Medium", 0, 0, 0},
    {kMediumIdle, 112, 22, Art::ButtonIdle, "Medium", 0, 0, 0},
    {kMediumHot, 112, 22, Art::ButtonHot, "Medium", 0, 0, 0},
    // Create Player: greyed until a name is typed, then idle and hot.
    {kCreatePlayerHot, 112, 22, Art::ButtonHot, "Create Player", 0, 0, 0},
    {kCreatePlayerIdle, 112, 22, Art::ButtonIdle, "Create Player", 0, 0, 0},
    {kCreatePlayerGrey, 112, 22, Art::ButtonDisabled, "Create Player", 0, 0, 0},
    // The scores page's buttons, 198 x 28.
    {kViewReportIdle, 198, 28, Art::ButtonIdle, "View Report", 0, 0, 0},
    {kViewReportGrey, 198, 28, Art::ButtonDisabled, "View Report", 0, 0, 0},
    {kViewReportHot, 198, 28, Art::ButtonHot, "View Report", 0, 0, 0},
    {kOnlineScoresIdle, 198, 28, Art::ButtonIdle, "Online High Scores", 0, 0, 0},
    {kOnlineScoresHot, 198, 28, Art::ButtonHot, "Online High Scores", 0, 0, 0},
    // The control-type toggles, 112 x 22.
    {kKeyboardChosen, 112, 22, Art::ButtonChosen, "Keyboard", 0, 0, 0},
    {kJoystickIdle, 112, 22, Art::ButtonIdle, "Joystick", 0, 0, 0},
    {kJoystickHot, 112, 22, Art::ButtonHot, "Joystick", 0, 0, 0},
    {kJoystickChosen, 112, 22, Art::ButtonChosen, "Joystick", 0, 0, 0},
    {kKeyboardIdle, 112, 22, Art::ButtonIdle, "Keyboard", 0, 0, 0},
    {kKeyboardHot, 112, 22, Art::ButtonHot, "Keyboard", 0, 0, 0},
    // Award icons, 16 x 16: bronze, silver, gold, green.
    {kBronzeAward, 16, 16, Art::Award, "", 205, 127, 50},
    {kSilverAward, 16, 16, Art::Award, "", 200, 200, 210},
    {kGoldAward, 16, 16, Art::Award, "", 255, 212, 4},
    {kGreenAward, 16, 16, Art::Award, "", 9, 229, 15},
};

// The ids between the first and the last flag that have no picture.
constexpr std::array<std::array<uint16_t, 2>, 6> kFlagGaps = {{
    {388, 388}, {435, 435}, {477, 477}, {507, 507}, {519, 531}, {566, 568},
}};

// Each id may have one row only: the sort gives rows of equal id no fixed order, and
// FindLauncherBitmap would return whichever came first.
std::vector<BitmapResource> BuildTable()
{
    std::vector<BitmapResource> rows(std::begin(kNamedBitmaps), std::end(kNamedBitmaps));
    // Both ends are included, so kLastFlag must stay below 65535: there the 16-bit `id` would wrap
    // round to 0 and the loop would never end.
    for (uint16_t id = kFirstFlag; id <= kLastFlag; ++id) {
        if (IsMissingFlag(id))
            continue;
        // The plain field is the only flag row with a colour, 252 in all three parts; the other
        // flags are told apart by their id alone, with the colour left at 0. Both kinds are 22 x
        // 21.
        if (id == kPlainFlag)  // "Citizen of the World" and Pitcairn Islands
            rows.push_back({id, 22, 21, Art::PlainField, "", 252, 252, 252});
        else
            rows.push_back({id, 22, 21, Art::Flag, "", 0, 0, 0});
    }
    // The named rows stand in the order of the pages and not of their ids, and the flags are
    // simply added behind them. The binary search in FindLauncherBitmap needs the whole table
    // ascending.
    std::sort(rows.begin(), rows.end(),
              [](const BitmapResource& a, const BitmapResource& b) { return a.id < b.id; });
    return rows;
}

}  // namespace

// Knows the gaps only: an id before the first flag or after the last gives false as well, so false
// does not mean that a flag of that id exists.
bool IsMissingFlag(uint16_t id)
{
    // Both ends of a gap belong to it: 519 and 531 are missing, 518 and 532 are not. A gap of a
    // single id has the same number twice, as 388 has.
    return std::any_of(kFlagGaps.begin(), kFlagGaps.end(),
                       [id](const auto& gap) { return id >= gap[0] && id <= gap[1]; });
}

std::span<const BitmapResource> LauncherBitmaps()
{
    // Built once, even if two threads make the first call together, and not changed afterwards, so
    // the span returned stays valid while the program runs.
    static const std::vector<BitmapResource> table = BuildTable();
    return table;
}

std::optional<BitmapResource> FindLauncherBitmap(uint16_t id)
{
    const std::span<const BitmapResource> rows = LauncherBitmaps();
    // Finds the first row whose id is not below the wanted one, which is the next higher row when
    // the id has none.
    const auto row = std::lower_bound(rows.begin(), rows.end(), id,
                                      [](const BitmapResource& r, uint16_t wanted) { return r.id < wanted; });
    // The end is tested first, for there is no row to read there when `id` lies above the last.
    // For the missing 435 the search stops at 436, the ids differ, and nothing is returned.
    if (row == rows.end() || row->id != id)
        return std::nullopt;
    // A copy, so the caller's row does not depend on the table.
    return *row;
}

// Makes a name for any id, whether it has a row or not: 436 gives "Resources\Launcher\436.png".
// Whoever needs to know that the picture exists asks FindLauncherBitmap.
std::string LauncherBitmapFile(uint16_t id)
{
    // The longest name, with a five-digit id, takes 19 + 5 + 4 = 28 characters and the closing
    // zero, so it is never cut short.
    char name[48];
    std::snprintf(name, sizeof name, "Resources\\Launcher\\%u.png", static_cast<unsigned>(id));
    return name;
}
