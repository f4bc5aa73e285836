#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Every picture the launcher asks for by number: the bitmaps of its buttons, page
// background, award icons and country flags, and its window icon. This table is the one
// place that knows them: the controls load by id through it, the build's picture maker
// (tools/mkskin) draws one placeholder per row at the row's size, and a test walks it.
// A window that needs a new picture adds a name and a row here, never a constant of its
// own.

// The pictures' ids. A button has an idle picture, a hot one (under the pointer or
// pressed) and, for some, a chosen or a greyed one.
namespace launcher_bitmaps {
inline constexpr uint16_t kWindowIcon = 128;
// The main window's left column.
inline constexpr uint16_t kMissionStatusIdle = 200, kMissionStatusHot = 206;
inline constexpr uint16_t kShopIdle = 201, kShopHot = 202;
inline constexpr uint16_t kWebSiteIdle = 203, kWebSiteHot = 204;
inline constexpr uint16_t kCreditsIdle = 207, kCreditsHot = 208;
inline constexpr uint16_t kExitIdle = 209, kExitHot = 210;
inline constexpr uint16_t kScoresIdle = 216, kScoresHot = 211;
inline constexpr uint16_t kHelpIdle = 214, kHelpHot = 215;
inline constexpr uint16_t kNewGameIdle = 217, kNewGameHot = 224;
inline constexpr uint16_t kSingleLevelIdle = 218, kSingleLevelHot = 219;
inline constexpr uint16_t kOptionsIdle = 227, kOptionsHot = 228;
inline constexpr uint16_t kPlayIdle = 225, kPlayHot = 226;
inline constexpr uint16_t kPageBackground = 229;
// The options page's toggles.
inline constexpr uint16_t k640x480Chosen = 237, k640x480Idle = 238, k640x480Hot = 239;
inline constexpr uint16_t k800x600Chosen = 240, k800x600Idle = 241, k800x600Hot = 242;
inline constexpr uint16_t k1024x768Chosen = 246, k1024x768Idle = 247, k1024x768Hot = 248;
inline constexpr uint16_t k1280x960Chosen = 249, k1280x960Idle = 250, k1280x960Hot = 251;
inline constexpr uint16_t kHighChosen = 252, kHighIdle = 253, kHighHot = 254;
inline constexpr uint16_t kMediumChosen = 255, kMediumIdle = 256, kMediumHot = 257;
inline constexpr uint16_t kKeyboardChosen = 579, kKeyboardIdle = 583, kKeyboardHot = 584;
inline constexpr uint16_t kJoystickChosen = 582, kJoystickIdle = 580, kJoystickHot = 581;
// The new game page's and the scores page's buttons.
inline constexpr uint16_t kCreatePlayerIdle = 259, kCreatePlayerHot = 258, kCreatePlayerGrey = 261;
inline constexpr uint16_t kViewReportIdle = 260, kViewReportHot = 263, kViewReportGrey = 262;
inline constexpr uint16_t kOnlineScoresIdle = 575, kOnlineScoresHot = 577;
// Award icons.
inline constexpr uint16_t kBronzeAward = 592, kSilverAward = 593, kGoldAward = 594, kGreenAward = 595;
// The country flags are the ids from kFirstFlag to kLastFlag that IsMissingFlag does
// not name; kPlainFlag, a plain near-white field, stands for no one country.
inline constexpr uint16_t kFirstFlag = 306, kLastFlag = 570;
inline constexpr uint16_t kPlainFlag = 476;
}  // namespace launcher_bitmaps

// What a row's picture shows; the picture maker draws each kind in its own way.
enum class BitmapArt : uint8_t {
    ButtonIdle,      // a button at rest
    ButtonHot,       // the same button under the pointer or pressed
    ButtonChosen,    // an option button showing the chosen setting
    ButtonDisabled,  // a button that cannot be used yet (greyed)
    PlayIdle,        // the Play button at rest, drawn over the page where it stands
    PlayHot,         // the same under the pointer or pressed
    PageBackground,  // the panel behind a page's controls
    Award,           // a small medal disc in the row's colour
    Flag,            // a country's flag, drawn from its id
    PlainField,      // one colour all over
    WindowIcon,      // the program's icon
};

struct BitmapResource {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    BitmapArt art;
    const char* caption;  // the text the placeholder shows; "" for none
    uint8_t red, green, blue;  // main colour of awards and plain fields; 0 for the others
};

// True for an id between the first and the last flag that has no picture.
bool IsMissingFlag(uint16_t id);
// Rows in id order, each id once.
std::span<const BitmapResource> LauncherBitmaps();
// The row of `id`, or nothing for an id the launcher never uses.
std::optional<BitmapResource> FindLauncherBitmap(uint16_t id);
// Where the picture of `id` lies, as a path under the installation folder in the
// game's own spelling ("Resources\Launcher\224.png"); resolve it before opening.
std::string LauncherBitmapFile(uint16_t id);
