#pragma once
#include <string>
#include <string_view>

// The path the game loads a cavern model file from (data\Models\Cavern\), named without
// its extension as the content lists of the paths, devices and obstacles name them.
inline constexpr std::string_view kCavernModelFolder = "data\\Models\\Cavern\\";
inline std::string CavernModelPath(std::string_view file)
{
    return std::string(kCavernModelFolder) + std::string(file) + ".c3d";
}
