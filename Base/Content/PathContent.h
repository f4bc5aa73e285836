#pragma once
#include <array>
#include <span>
#include <string_view>

// The cavern paths' content: every model a path piece loads, by the name the game gives
// it and its file under data\Models\Cavern\ (without ".c3d"), and the sounds the pieces
// play. The one list of these names: the game's piece tables take their entries from
// here, the model maker writes exactly these files (mkc3d set FOLDER paths, ... slopes,
// ... network, ... plank) and the sound maker these sounds (mksound set FOLDER paths),
// the demo data's build asks both for the sets, and the tests' model writers write the
// models. It lives below both the game and the content tools, which may not include each
// other, and needs only the standard library.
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
// The beetle's bang as it bursts, and the name it loads under.
constexpr std::string_view kBeetleBangSound = "BugExplosion";
constexpr std::string_view kBeetleBangFile = "data\\Sound\\Obstacles\\Bug_Bomb.ogg";

// Every sound file the path pieces load themselves (the gem pickups play the hero's):
// the sound set "paths" the sound maker makes (mksound set FOLDER paths).
constexpr std::array<std::string_view, 1> SoundFiles()
{
    return {kBeetleBangFile};
}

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

// ------------------------------------------------------------------- the network
// A junction or end of the network: its base, and the decoration each variant from 1 adds.
template <size_t N>
struct TileModels {
    Model base;
    std::array<Model, N> decorations;
};

// The curve: its six decorations all loaded under one name.
constexpr TileModels<6> kCurve{
    {"CavPathCurveBase", "PathCurveBase"},
    {{{"CavPathCurve", "PathCurveRockL"}, {"CavPathCurve", "PathCurveRockR"},
      {"CavPathCurve", "PathCurveSpikesL"}, {"CavPathCurve", "PathCurveSpikesR"},
      {"CavPathCurve", "PathCurveStalagmiteL"}, {"CavPathCurve", "PathCurveStalagmiteR"}}}};
constexpr TileModels<6> kTIntersection{
    {"CavPathTIntersection", "PathTIntersect_Base"},
    {{{"PathFourIntersectMixed_01", "PathTIntersect_01"}, {"PathFourIntersectMixed_02", "PathTIntersect_02"},
      {"PathFourIntersectMixed_03", "PathTIntersect_03"}, {"PathFourIntersectMixed_04", "PathTIntersect_04"},
      {"PathFourIntersectMixed_05", "PathTIntersect_05"}, {"PathFourIntersectMixed_06", "PathTIntersect_06"}}}};
constexpr TileModels<6> kFourIntersection{
    {"CavPathFourIntersection", "PathFourIntersect_Base"},
    {{{"PathFourIntersect", "PathFourIntersect_01"}, {"PathFourIntersect", "PathFourIntersect_02"},
      {"PathFourIntersect", "PathFourIntersect_03"}, {"PathFourIntersect", "PathFourIntersect_04"},
      {"PathFourIntersect", "PathFourIntersect_05"}, {"PathFourIntersect", "PathFourIntersect_06"}}}};
// The closed stub the dead end and the level start stand on, with what each adds: the
// dead end's sixteen decorations under one name, the start's arch.
constexpr TileModels<16> kDeadEnd{
    {"CavPathEndBase", "PathEndBase"},
    {{{"CavPathEnd", "PathStraightMixedEnd_01"}, {"CavPathEnd", "PathStraightMixedEnd_02"},
      {"CavPathEnd", "PathStraightMixedEnd_03"}, {"CavPathEnd", "PathStraightMixedEnd_04"},
      {"CavPathEnd", "PathStraightRockEnd_01"}, {"CavPathEnd", "PathStraightRockEnd_02"},
      {"CavPathEnd", "PathStraightRockEnd_03"}, {"CavPathEnd", "PathStraightRockEnd_04"},
      {"CavPathEnd", "PathStraightSpikesEnd_01"}, {"CavPathEnd", "PathStraightSpikesEnd_02"},
      {"CavPathEnd", "PathStraightSpikesEnd_03"}, {"CavPathEnd", "PathStraightSpikesEnd_04"},
      {"CavPathEnd", "PathStraightStalagmiteEnd_01"}, {"CavPathEnd", "PathStraightStalagmiteEnd_02"},
      {"CavPathEnd", "PathStraightStalagmiteEnd_03"}, {"CavPathEnd", "PathStraightStalagmiteEnd_04"}}}};
constexpr TileModels<1> kLevelStart{kDeadEnd.base, {{{"CavPathLevelStart", "Path_LevelStart_01_ST"}}}};
// The broken entry, and the level end's platform and balloon (key-framed).
constexpr Model kBrokenEntry{"CavPathEndCapBrokenBase", "PathBrokenEntry_ST"};
constexpr Model kLevelEndPlatform{"CavPathLevelEnd", "Path_LevelEnd_01_ST"};
constexpr Model kBalloon{"CavPathLevelEndBalloon", "Path_LevelEnd_01_A"};

// Every file of the network: the set "network".
constexpr std::array<std::string_view, 42> NetworkFiles()
{
    std::array<std::string_view, 42> files{kCurve.base.file,   kTIntersection.base.file, kFourIntersection.base.file,
                                           kDeadEnd.base.file, kBrokenEntry.file,        kLevelEndPlatform.file,
                                           kBalloon.file,      kLevelStart.decorations[0].file};
    size_t next = 8;
    for (const auto* decorations : {&kCurve.decorations, &kTIntersection.decorations, &kFourIntersection.decorations})
        for (const Model& decoration : *decorations)
            files[next++] = decoration.file;
    for (const Model& decoration : kDeadEnd.decorations)
        files[next++] = decoration.file;
    return files;
}
static_assert(!NetworkFiles().back().empty(), "every entry of the set filled");

// The breaking plank: the broken entry's model on both sides of its gap (under a name of
// its own), the scenery round the gap and the plank, key-framed: frame 0 and 1 to 20.
constexpr Model kPlankHalf{"CavPathPlankBase", kBrokenEntry.file};
constexpr Model kPlankScenery{"CavPathPlankScenery", "PathPlank_S_Base"};
constexpr Model kPlank{"CavPathPlankBreak", "PathPlank_A_Plankbreak"};
constexpr int kPlankFrames = 21;

// The plank's own files: the set "plank".
constexpr std::array<std::string_view, 2> PlankFiles()
{
    return {kPlankScenery.file, kPlank.file};
}

// ---------------------------------------------------------- the open cave areas
// Each piece's models by variant (see OapPiece's VariantModels): an entry without a file
// is "none"; a decoration may be listed for two variants.
constexpr std::array<Model, 12> kOapMainFloors{{
    {"OAP_Main", "OAP_Main_01"}, {"OAP_Main", "OAP_Main_02"}, {"OAP_Main", "OAP_Main_03"},
    {"OAP_Main", "OAP_Main_04"}, {"OAP_Main", "OAP_Main_05"}, {"OAP_Main", "OAP_Main_06"},
    {"OAP_Main", "OAP_Main_07"}, {"OAP_Main", "OAP_Main_08"}, {"OAP_Main", "OAP_Main_09"},
    {"OAP_Main", "OAP_Main_10"}, {"OAP_Main", "OAP_Main_11"}, {"OAP_Main", "OAP_Main_12"},
}};
constexpr std::array<Model, 1> kOapCap{{{"OAP_Cap", "OAP_Cap"}}};
// The inside curve and the widening: four bases of five variants each; in each five the
// first is plain.
constexpr std::array<Model, 4> kOapCurveBases{{
    {"OAP_CurveBase", "OAP_Curve_Base_01"}, {"OAP_CurveBase", "OAP_Curve_Base_02"},
    {"OAP_CurveBase", "OAP_Curve_Base_03"}, {"OAP_CurveBase", "OAP_Curve_Base_04"},
}};
constexpr std::array<Model, 5> kOapCurveDecorations{{
    {}, {"OAP_Curve", "OAP_Curve_01"}, {"OAP_Curve", "OAP_Curve_02"}, {"OAP_Curve", "OAP_Curve_02"},
    {"OAP_Curve", "OAP_Curve_03"},
}};
constexpr std::array<Model, 4> kOapWidenBases{{
    {"OAP_WidenBase01", "OAP_Widen_Base_01"}, {"OAP_WidenBase02", "OAP_Widen_Base_02"},
    {"OAP_WidenBase03", "OAP_Widen_Base_03"}, {"OAP_WidenBase04", "OAP_Widen_Base_04"},
}};
constexpr std::array<Model, 5> kOapWidenDecorations{{
    {}, {"OAP_Widen01", "OAP_Widen_01"}, {"OAP_Widen02", "OAP_Widen_02"}, {"OAP_Widen03", "OAP_Widen_03"},
    {"OAP_Widen04", "OAP_Widen_04"},
}};
constexpr std::array<Model, 1> kOapEdgingBase{{{"OAP_EdgingBase", "OAP_Edging_Base"}}};
constexpr std::array<Model, 4> kOapEdgingDecorations{{
    {"OAP_Edging", "OAP_Edging_01"}, {"OAP_Edging", "OAP_Edging_02"},
    {"OAP_Edging", "OAP_Edging_03"}, {"OAP_Edging", "OAP_Edging_04"},
}};
constexpr std::array<Model, 1> kOapEntryBase{{{"CavPathEntry", "OAP_Entry_Base"}}};
constexpr std::array<Model, 6> kOapEntryDecorations{{
    {"OAP_Entry", "OAP_Entry_01"}, {"OAP_Entry", "OAP_Entry_02"}, {"OAP_Entry", "OAP_Entry_03"},
    {"OAP_Entry", "OAP_Entry_04"}, {"OAP_Entry", "OAP_Entry_05"}, {"OAP_Entry", "OAP_Entry_06"},
}};

// Every file of the open areas, each once: the set "openarea".
constexpr std::array<std::string_view, 40> OpenAreaFiles()
{
    std::array<std::string_view, 40> files{};
    size_t next = 0;
    const auto add = [&](std::span<const Model> models) {
        for (const Model& model : models) {
            bool listed = model.file.empty();
            for (size_t k = 0; k < next && !listed; ++k)
                listed = files[k] == model.file;
            if (!listed)
                files[next++] = model.file;
        }
    };
    add(kOapMainFloors);
    add(kOapCap);
    add(kOapCurveBases);
    add(kOapCurveDecorations);
    add(kOapWidenBases);
    add(kOapWidenDecorations);
    add(kOapEdgingBase);
    add(kOapEdgingDecorations);
    add(kOapEntryBase);
    add(kOapEntryDecorations);
    return files;
}
static_assert(!OpenAreaFiles().back().empty(), "every entry of the set filled");

}  // namespace PathContent
