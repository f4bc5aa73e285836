#include "Launcher/LauncherBitmaps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using Art = BitmapArt;

// The pictures with a caption or a colour of their own. The launcher's buttons are
// keyed on black: the maker keeps pure black for the parts that must let the face show.
constexpr BitmapResource kNamedBitmaps[] = {
    {128, 32, 32, Art::WindowIcon, "", 0, 0, 0},
    // The main window's left column: 131 pixels wide, each as high as its slot.
    {200, 131, 37, Art::ButtonIdle, "Mission Status", 0, 0, 0},
    {201, 131, 38, Art::ButtonIdle, "Shop", 0, 0, 0},
    {202, 131, 38, Art::ButtonHot, "Shop", 0, 0, 0},
    {203, 131, 38, Art::ButtonIdle, "Web Site", 0, 0, 0},
    {204, 131, 38, Art::ButtonHot, "Web Site", 0, 0, 0},
    {206, 131, 37, Art::ButtonHot, "Mission Status", 0, 0, 0},
    {207, 131, 38, Art::ButtonIdle, "Credits", 0, 0, 0},
    {208, 131, 38, Art::ButtonHot, "Credits", 0, 0, 0},
    {209, 131, 39, Art::ButtonIdle, "Exit", 0, 0, 0},
    {210, 131, 39, Art::ButtonHot, "Exit", 0, 0, 0},
    {211, 131, 40, Art::ButtonHot, "Scores", 0, 0, 0},
    {214, 131, 38, Art::ButtonIdle, "Help", 0, 0, 0},
    {215, 131, 38, Art::ButtonHot, "Help", 0, 0, 0},
    {216, 131, 40, Art::ButtonIdle, "Scores", 0, 0, 0},
    {217, 131, 42, Art::ButtonIdle, "New Game", 0, 0, 0},
    {218, 131, 36, Art::ButtonIdle, "Single Level", 0, 0, 0},
    {219, 131, 36, Art::ButtonHot, "Single Level", 0, 0, 0},
    {224, 131, 42, Art::ButtonHot, "New Game", 0, 0, 0},
    // Play stands on the page's lower edge and past it (launcher_layout::kPlay).
    {225, 122, 128, Art::PlayIdle, "Play", 0, 0, 0},
    {226, 122, 128, Art::PlayHot, "Play", 0, 0, 0},
    {227, 131, 38, Art::ButtonIdle, "Options", 0, 0, 0},
    {228, 131, 38, Art::ButtonHot, "Options", 0, 0, 0},
    {229, 341, 358, Art::PageBackground, "", 0, 0, 0},
    // The options page's toggles, 112 x 22: normal idle, normal hot and chosen.
    {237, 112, 22, Art::ButtonChosen, "640 x 480", 0, 0, 0},
    {238, 112, 22, Art::ButtonIdle, "640 x 480", 0, 0, 0},
    {239, 112, 22, Art::ButtonHot, "640 x 480", 0, 0, 0},
    {240, 112, 22, Art::ButtonChosen, "800 x 600", 0, 0, 0},
    {241, 112, 22, Art::ButtonIdle, "800 x 600", 0, 0, 0},
    {242, 112, 22, Art::ButtonHot, "800 x 600", 0, 0, 0},
    {246, 112, 22, Art::ButtonChosen, "1024 x 768", 0, 0, 0},
    {247, 112, 22, Art::ButtonIdle, "1024 x 768", 0, 0, 0},
    {248, 112, 22, Art::ButtonHot, "1024 x 768", 0, 0, 0},
    {249, 112, 22, Art::ButtonChosen, "1280 x 960", 0, 0, 0},
    {250, 112, 22, Art::ButtonIdle, "1280 x 960", 0, 0, 0},
    {251, 112, 22, Art::ButtonHot, "1280 x 960", 0, 0, 0},
    {252, 112, 22, Art::ButtonChosen, "High", 0, 0, 0},
    {253, 112, 22, Art::ButtonIdle, "High", 0, 0, 0},
    {254, 112, 22, Art::ButtonHot, "High", 0, 0, 0},
    {255, 112, 22, Art::ButtonChosen, "Medium", 0, 0, 0},
    {256, 112, 22, Art::ButtonIdle, "Medium", 0, 0, 0},
    {257, 112, 22, Art::ButtonHot, "Medium", 0, 0, 0},
    // Create Player: greyed until a name is typed, then idle and hot.
    {258, 112, 22, Art::ButtonHot, "Create Player", 0, 0, 0},
    {259, 112, 22, Art::ButtonIdle, "Create Player", 0, 0, 0},
    {261, 112, 22, Art::ButtonDisabled, "Create Player", 0, 0, 0},
    // The scores page's buttons, 198 x 28.
    {260, 198, 28, Art::ButtonIdle, "View Report", 0, 0, 0},
    {262, 198, 28, Art::ButtonDisabled, "View Report", 0, 0, 0},
    {263, 198, 28, Art::ButtonHot, "View Report", 0, 0, 0},
    {575, 198, 28, Art::ButtonIdle, "Online High Scores", 0, 0, 0},
    {577, 198, 28, Art::ButtonHot, "Online High Scores", 0, 0, 0},
    // The control-type toggles, 112 x 22.
    {579, 112, 22, Art::ButtonChosen, "Keyboard", 0, 0, 0},
    {580, 112, 22, Art::ButtonIdle, "Joystick", 0, 0, 0},
    {581, 112, 22, Art::ButtonHot, "Joystick", 0, 0, 0},
    {582, 112, 22, Art::ButtonChosen, "Joystick", 0, 0, 0},
    {583, 112, 22, Art::ButtonIdle, "Keyboard", 0, 0, 0},
    {584, 112, 22, Art::ButtonHot, "Keyboard", 0, 0, 0},
    // Award icons, 16 x 16: bronze, silver, gold, green.
    {592, 16, 16, Art::Award, "", 205, 127, 50},
    {593, 16, 16, Art::Award, "", 200, 200, 210},
    {594, 16, 16, Art::Award, "", 255, 212, 4},
    {595, 16, 16, Art::Award, "", 9, 229, 15},
};

// The country flags, 22 x 21, are ids 306 to 570 but for these gaps.
constexpr uint16_t kFirstFlag = 306, kLastFlag = 570;
constexpr std::array<std::array<uint16_t, 2>, 6> kFlagGaps = {{
    {388, 388}, {435, 435}, {477, 477}, {507, 507}, {519, 531}, {566, 568},
}};
// "Citizen of the World" (and Pitcairn Islands) show a plain near-white field.
constexpr uint16_t kPlainFlag = 476;

bool IsFlagGap(uint16_t id)
{
    return std::any_of(kFlagGaps.begin(), kFlagGaps.end(),
                       [id](const auto& gap) { return id >= gap[0] && id <= gap[1]; });
}

std::vector<BitmapResource> BuildTable()
{
    std::vector<BitmapResource> rows(std::begin(kNamedBitmaps), std::end(kNamedBitmaps));
    for (uint16_t id = kFirstFlag; id <= kLastFlag; ++id) {
        if (IsFlagGap(id))
            continue;
        if (id == kPlainFlag)
            rows.push_back({id, 22, 21, Art::PlainField, "", 252, 252, 252});
        else
            rows.push_back({id, 22, 21, Art::Flag, "", 0, 0, 0});
    }
    std::sort(rows.begin(), rows.end(),
              [](const BitmapResource& a, const BitmapResource& b) { return a.id < b.id; });
    return rows;
}

}  // namespace

std::span<const BitmapResource> LauncherBitmaps()
{
    static const std::vector<BitmapResource> table = BuildTable();
    return table;
}

std::optional<BitmapResource> FindLauncherBitmap(uint16_t id)
{
    const std::span<const BitmapResource> rows = LauncherBitmaps();
    const auto row = std::lower_bound(rows.begin(), rows.end(), id,
                                      [](const BitmapResource& r, uint16_t wanted) { return r.id < wanted; });
    if (row == rows.end() || row->id != id)
        return std::nullopt;
    return *row;
}

std::string LauncherBitmapFile(uint16_t id)
{
    char name[48];
    std::snprintf(name, sizeof name, "Resources\\Launcher\\%u.png", static_cast<unsigned>(id));
    return name;
}
