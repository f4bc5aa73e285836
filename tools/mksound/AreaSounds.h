#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mksound/SoundRecipeList.h"

// The areas' sound sets: each area's content header (Base/Content/*Content.h) names its
// sound files once, and this table gives each of those files its recipe (kind, seconds,
// pitch), keyed by the header's own constant. `mksound set FOLDER SET` makes a whole set.
class AreaSounds final {
public:
    // The set's recipes, their paths under the installation folder; nothing for an
    // unknown set, or for a set whose header names a file without a recipe here
    // (`missing` then holds that file).
    static std::optional<std::vector<SoundRecipe>> Set(std::string_view set, std::string& missing);
    // "paths, obstacles, devices, minigames" for messages.
    static std::string SetList();
    // Where the game's file name lands under the installation folder: '\' becomes '/',
    // and the top folder is the installation's one "Data" folder however the game
    // spells it (the game's path resolver finds it in any case).
    static std::string InstallPath(std::string_view gameFile);
};
