#pragma once
#include <array>
#include <span>
#include <string_view>

// The cavern paths' content: every model a path piece loads, by the name the game gives
// it and its file under data\Models\Cavern\ (without ".c3d"). The one list of these
// names: the game's piece tables take their entries from here, the model maker writes
// exactly these files (mkc3d set FOLDER paths, ... slopes), the demo data's build asks the model
// maker for the set, and the tests' model writers write it. It lives below both the
// game and the content tools, which may not include each other, and needs only the
// standard library.
namespace PathContent {

struct Model {
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, without ".c3d"
};

// The straight tile: its base, and the decoration each variant 1 to 22 adds, each
// loaded under its file's name.
struct StraightModels {
    Model base;
    std::array<Model, 22> decorations;
};

constexpr StraightModels kStraight{
    {"CavPathBase1", "PathBase1"},
    {{
        {"PathStraightMixedLR_01", "PathStraightMixedLR_01"}, {"PathStraightMixedLR_02", "PathStraightMixedLR_02"},
        {"PathStraightMixedLR_03", "PathStraightMixedLR_03"}, {"PathStraightMixedLR_04", "PathStraightMixedLR_04"},
        {"PathStraightRockLR_01", "PathStraightRockLR_01"}, {"PathStraightRockLR_02", "PathStraightRockLR_02"},
        {"PathStraightRockLR_03", "PathStraightRockLR_03"}, {"PathStraightRockLR_04", "PathStraightRockLR_04"},
        {"PathStraightSpikesLR_01", "PathStraightSpikesLR_01"}, {"PathStraightSpikesLR_02", "PathStraightSpikesLR_02"},
        {"PathStraightSpikesLR_03", "PathStraightSpikesLR_03"}, {"PathStraightSpikesLR_04", "PathStraightSpikesLR_04"},
        {"PathStraightStalagmiteLR_01", "PathStraightStalagmiteLR_01"}, {"PathStraightStalagmiteLR_02", "PathStraightStalagmiteLR_02"},
        {"PathStraightStalagmiteLR_03", "PathStraightStalagmiteLR_03"}, {"PathStraightStalagmiteLR_04", "PathStraightStalagmiteLR_04"},
        {"PathRockToSpikes_01", "PathRockToSpikes_01"}, {"PathRockToSpikes_02", "PathRockToSpikes_02"},
        {"PathStalagmiteToRock_01", "PathStalagmiteToRock_01"}, {"PathStalagmiteToRock_02", "PathStalagmiteToRock_02"},
        {"PathStalagmiteToSpikes_01", "PathStalagmiteToSpikes_01"}, {"PathStalagmiteToSpikes_02", "PathStalagmiteToSpikes_02"},
    }}};

// Models that several pieces load: the end cap (each cap under the name its piece gives
// it), the gems and the straight tile's beetle.
constexpr std::string_view kEndCapFile = "PathEndCap";
constexpr Model kGemCube{"CavGemCube", "Gems_Cube"};
constexpr Model kGemTriangle{"CavGemTri", "Gems_Triangle"};
constexpr Model kBeetle{"CavBeetle", "Beetle"};

// Every file of the straight tile, the end cap, the gems and the beetle: the set "paths".
constexpr std::array<std::string_view, 27> StraightFiles()
{
    std::array<std::string_view, 27> files{kStraight.base.file, kEndCapFile, kGemCube.file, kGemTriangle.file,
                                           kBeetle.file};
    size_t next = 5;
    for (const Model& decoration : kStraight.decorations)
        files[next++] = decoration.file;
    return files;
}

// A sloping tile's models: its base, and the decoration each variant 1 to 6 adds.
struct SlopeModels {
    Model base;
    std::array<Model, 6> decorations;
};

constexpr SlopeModels kDecline{
    {"CavPathDecline", "PathDecline_Base"},
    {{{"CavPathDecline", "PathDecline_01"}, {"CavPathDecline", "PathDecline_02"},
      {"CavPathDecline", "PathDecline_03"}, {"CavPathDecline", "PathDecline_04"},
      {"CavPathDecline", "PathDecline_05"}, {"CavPathDecline", "PathDecline_06"}}}};
constexpr SlopeModels kSlopeStart{
    {"CavPathSlopeStart", "Path_Slope_StartCap_Base"},
    {{{"CavPathSlopeStart01", "Path_Slope_StartCap_01"}, {"CavPathSlopeStart02", "Path_Slope_StartCap_02"},
      {"CavPathSlopeStart03", "Path_Slope_StartCap_03"}, {"CavPathSlopeStart04", "Path_Slope_StartCap_04"},
      {"CavPathSlopeStart05", "Path_Slope_StartCap_05"}, {"CavPathSlopeStart06", "Path_Slope_StartCap_06"}}}};
constexpr SlopeModels kSlope{
    {"CavPathSlope", "Path_Slope_Base"},
    {{{"CavPathSlope01", "Path_Slope_01"}, {"CavPathSlope02", "Path_Slope_02"},
      {"CavPathSlope03", "Path_Slope_03"}, {"CavPathSlope04", "Path_Slope_04"},
      {"CavPathSlope05", "Path_Slope_05"}, {"CavPathSlope06", "Path_Slope_06"}}}};
constexpr SlopeModels kSlopeEnd{
    {"CavPathSlopeEnd", "Path_Slope_EndCap_Base"},
    {{{"CavPathSlopeEndCap01", "Path_Slope_EndCap_01"}, {"CavPathSlopeEndCap02", "Path_Slope_EndCap_02"},
      {"CavPathSlopeEndCap03", "Path_Slope_EndCap_03"}, {"CavPathSlopeEndCap04", "Path_Slope_EndCap_04"},
      {"CavPathSlopeEndCap05", "Path_Slope_EndCap_05"}, {"CavPathSlopeEndCap06", "Path_Slope_EndCap_06"}}}};

constexpr const SlopeModels* kSlopes[] = {&kDecline, &kSlopeStart, &kSlope, &kSlopeEnd};

// Every file of the sloping tiles, bases first: the set "slopes".
constexpr std::array<std::string_view, 28> SlopeFiles()
{
    std::array<std::string_view, 28> files{};
    size_t next = 0;
    for (const SlopeModels* slope : kSlopes)
        files[next++] = slope->base.file;
    for (const SlopeModels* slope : kSlopes)
        for (const Model& decoration : slope->decorations)
            files[next++] = decoration.file;
    return files;
}

}  // namespace PathContent
