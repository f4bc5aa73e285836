#pragma once
#include <string_view>

// The UI movies that more than one layer or room of the game knows by name: the game
// flow loads most of them with a level, and the level, its objects and the flow's
// screens show, hide and search them. A movie that one class alone knows keeps its name
// in that class. A movie that more than one place loads has its file beside its name, so
// the places cannot come to load it from two files.
namespace MovieNames {

// The pointer of every screen that takes the mouse.
inline constexpr std::string_view kCursor = "ZEP_CURSOR";
inline constexpr std::string_view kCursorFile = "Data\\UI\\Common\\ZEP_Cursor.tfm";

// The fades to and from black, the flash, and the bars that narrow the picture to wide
// screen and take it back.
inline constexpr std::string_view kBlackIn = "ZEP_BLACKIN";
inline constexpr std::string_view kBlackOut = "ZEP_BLACKOUT";
inline constexpr std::string_view kBlackIn33 = "ZEP_BLACKIN33";
inline constexpr std::string_view kBlackOut33 = "ZEP_BLACKOUT33";
inline constexpr std::string_view kBlackFlash = "ZEP_BLACK_FLASH";
inline constexpr std::string_view kBlackFlashFile = "Data\\UI\\Common\\ZEP_Black_Flash.tfm";
inline constexpr std::string_view kToWideScreen = "ZEP_TOWIDESCREEN";
inline constexpr std::string_view kToNormalScreen = "ZEP_TONORMALSCREEN";

// The head-up display, the start's count-down and the level's map.
inline constexpr std::string_view kHudMessage = "ZEP_INGAMEGUI_MESSAGE";
inline constexpr std::string_view kHudBottomBar = "ZEP_INGAMEGUI_BOTTOMBAR";
inline constexpr std::string_view kHudHeart = "ZEP_INGAMEGUI_HEART";
inline constexpr std::string_view kHudTime = "ZEP_INGAMEGUI_TIME";
inline constexpr std::string_view kHudPowerUp1 = "ZEP_INGAMEGUI_PU1";
inline constexpr std::string_view kHudPowerUp2 = "ZEP_INGAMEGUI_PU2";
inline constexpr std::string_view kHudPoints = "ZEP_INGAMEGUI_POINTS";
inline constexpr std::string_view kHudRadar = "ZEP_INGAMEGUI_RADAR";
inline constexpr std::string_view kCountDown = "ZEP_COUNTDOWN321";
inline constexpr std::string_view kMap = "ZEP_MAP";

// The death scene's fade.
inline constexpr std::string_view kDeathFadeOut = "ZEP_DEATH_FADEOUT";

// The end of a level: the win screen with its fades and medals, the three losses with
// the restart, and the award and Continue screens of the next level's loading.
inline constexpr std::string_view kLevelWin = "ZEP_LEVEL_WIN";
inline constexpr std::string_view kBlackOutLevelWin = "ZEP_BLACKOUT_LEVELWIN";
inline constexpr std::string_view kLevelWinBlackIn = "ZEP_LEVELWIN_BLACKIN";
inline constexpr std::string_view kLevelWinContinue = "ZEP_LEVELWIN_CONTINUE";
inline constexpr std::string_view kLevelWinContinueFile = "Data\\UI\\Common\\ZEP_LevelWin_Continue.tfm";
inline constexpr std::string_view kMedalGreen = "ZEP_MEDAL_GREEN";
inline constexpr std::string_view kMedalGold = "ZEP_MEDAL_GOLD";
inline constexpr std::string_view kMedalSilver = "ZEP_MEDAL_SILVER";
inline constexpr std::string_view kMedalBronze = "ZEP_MEDAL_BRONZE";
inline constexpr std::string_view kLevelTime = "ZEP_LEVEL_TIME";
inline constexpr std::string_view kLevelLives = "ZEP_LEVEL_LIVES";
inline constexpr std::string_view kLevelWumpets = "ZEP_LEVEL_WUMPS";
inline constexpr std::string_view kLevelRestart = "ZEP_LEVEL_RESTART";
inline constexpr std::string_view kAwardScores = "ZEP_AWARDSCORES";
inline constexpr std::string_view kContinue = "ZEP_CONTINUE";

// The timed puzzles' own end screens and time bar.
inline constexpr std::string_view kPuzzleWin = "ZEP_PUZZLE_WIN";
inline constexpr std::string_view kPuzzleLose = "ZEP_PUZZLE_LOSE";
inline constexpr std::string_view kPuzzleTime = "ZEP_PUZZLE_TIME";

}  // namespace MovieNames
