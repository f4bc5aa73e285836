#pragma once
#include <string>
#include <string_view>

// The two pictures the game's level screens show, which the launcher replaces with the
// level's own before each level start. The level's pictures lie beside the level in an
// "Images" folder: "Data\Levels\Mission1\Level01.map" has
// "Data\Levels\Mission1\Images\Level01_1.png" and "..._2.png".
namespace preview_images {

inline constexpr const char* kTargets[2] = {"Data\\UI\\LevelMan\\Images\\SShot1.png",
                                            "Data\\UI\\LevelMan\\Images\\SShot2.png"};

// The level's picture `number` (1 or 2) for a session file relative to Data\Levels.
std::string SourceOf(std::string_view sessionFile, int number);
// Copies each picture the level has, byte for byte, over its target. A missing or empty
// picture, or a missing target, leaves the target as it was: a target is never created.
// Returns how many targets were replaced.
int CopyFor(std::string_view sessionFile);

}  // namespace preview_images
