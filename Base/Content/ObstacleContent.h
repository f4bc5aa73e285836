#pragma once
#include <array>
#include <string_view>

// The obstacles' content: every model an obstacle loads, by the name the game gives it
// and its file under data\Models\Cavern\ (without ".c3d"), the key-framed models'
// frame counts, and every sound file an obstacle plays. The one list of these names:
// the obstacle classes take their entries from here, the model maker writes exactly
// these models (mkc3d set FOLDER obstacles) and the sound maker these sounds (mksound
// set FOLDER obstacles), the demo data's build asks both for the sets, and the tests'
// model writers write the models. The obstacles also load the paths' base tile and end
// cap (PathContent.h).
namespace ObstacleContent {

struct Model {
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, without ".c3d"
};

// The fire path: the straight tile's base under its own name, and the burners' housings.
constexpr Model kFireBase{"CavFireObs1Base", "PathBase1"};
constexpr Model kFireScenery{"CavFireObs1Scenery", "FObsST"};
// The hover pads and their hazards.
constexpr Model kFireJetPad{"CavFireObs1Base", "Jet_FObs"};
constexpr Model kHammerPad{"Hobs_Hover", "Hobs_Hover"};
constexpr Model kHammer{"PathHobs_ST_Hammer", "PathHobs_ST_Hammer"};
constexpr Model kRockStompPad{"RockStomp_Hover", "RockStomp_Hover"};
constexpr Model kStompRock{"CavRockRock1", "RockStompRock1"};
constexpr Model kStompWinch{"CavRockWinch1", "RockStompWinch"};
constexpr Model kSpikesPad{"SpinningSpikes_Hover", "SpinningSpikes_Hover"};
constexpr Model kHoverSpikes{"SpinningSpikes", "SpinningSpikes"};
// The spikes on a path tile: the tile's base, the post and the bar.
constexpr Model kSpikesBase{"CavPathBase1", "PathBase1"};
constexpr Model kSpikesPost{"SpinSpikeStatic", "SpinningSpikesStatic"};
constexpr Model kTileSpikes{"SpinSpikes", "SpinningSpikes"};

// The rock-dodge slope: the slope tiles' models (PathContent.h) and the broken entry's
// base under its own names, and its rolling rock. Its decorations are the slope tiles'
// files under the names "CavPathSlopeStart01".., "CavPathSlope01".., "CavPathSlopeEnd01"..
constexpr Model kDodgeIncline{"CavPathSlopeIncline", "Path_Slope_Base"};
constexpr Model kDodgeInclineStart{"CavPathSlopeInclineStart", "Path_Slope_StartCap_Base"};
constexpr Model kDodgeInclineEnd{"CavPathSlopeInclineEnd", "Path_Slope_EndCap_Base"};
constexpr Model kDodgeBroken{"CavPathBaseBroken", "PathBrokenEntry_ST"};
constexpr Model kDodgeRock{"CavPathSlopeRock", "Path_Slope_Rock"};

// The rock-stomp path: its frame, its two straight bases and the warning marks on them
// (all under the frame's name), its end caps, and its three rocks (the first is the
// hover pad's) beside the pad's winch.
constexpr Model kStompFrame{"CavRockStompStatic", "RockStompStatic"};
constexpr Model kStompBase{"CavRockStompStatic", "PathBase1"};
constexpr Model kStompWording{"CavRockStompStatic", "RockStompStatic_Wording"};
constexpr Model kStompCap{"CavPathEndCap1", "PathEndCap"};
constexpr Model kPathStompRocks[3] = {
    {"CavRockRock1", "RockStompRock1"}, {"CavRockRock2", "RockStompRock2"}, {"CavRockRock3", "RockStompRock3"}};

// The rock and the winch of a stomp run one loop of key frames side by side: frame 51
// is the rest pose (rock hauled up), the stomp lands two and three frames before the
// last. The rock's height is read from the seventh vertex of its pose.
constexpr int kStompFrames = 81;
constexpr int kStompRestFrame = 51;
constexpr int kStompHeightVertex = 6;

// The obstacles' sounds, each file once; the classes load them under names of their own.
// A burner's warning hiss before it ignites, and the roar of its flame.
constexpr std::string_view kBurnerStartFile = "Data\\Sound\\Obstacles\\Fobs_Start.ogg";
constexpr std::string_view kBurnerLoopFile = "Data\\Sound\\Obstacles\\Fobs_Loop.ogg";
// The hover pads' hum, which is also the spinning spikes' turning; the spikes setting off
// and coming to rest.
constexpr std::string_view kFanHumFile = "Data\\Sound\\Obstacles\\Fan_Loop.ogg";
constexpr std::string_view kSpinStartFile = "Data\\Sound\\Obstacles\\Fan_Start.ogg";
constexpr std::string_view kSpinStopFile = "Data\\Sound\\Obstacles\\Fan_Stop.ogg";
// The hammer's and the spikes' swish, and the stomping rock's thud.
constexpr std::string_view kSwishFile = "Data\\Sound\\Puzzles\\Hammer_Swish.ogg";
constexpr std::string_view kStompFile = "Data\\Sound\\Obstacles\\Rock_Stomp.ogg";
// The rock-dodge slope's rocks knocking on the walkway, and rumbling as they roll.
constexpr std::string_view kDodgeBounceFile = "Data\\Sound\\Obstacles\\Rock_Bounce.ogg";
constexpr std::string_view kDodgeRumbleFile = "Data\\Sound\\Obstacles\\Rock_Dodge_Rumble.ogg";

// Every sound file of the obstacles: the sound set "obstacles" the sound maker makes
// (mksound set FOLDER obstacles).
constexpr std::array<std::string_view, 9> SoundFiles()
{
    return {kBurnerStartFile, kBurnerLoopFile,  kFanHumFile,      kSpinStartFile,  kSpinStopFile,
            kSwishFile,       kStompFile,       kDodgeBounceFile, kDodgeRumbleFile};
}

// The obstacles' own files (not the paths' tile and cap): the set "obstacles".
constexpr std::array<std::string_view, 15> Files()
{
    return {kFireScenery.file,        kFireJetPad.file,        kHammerPad.file,          kHammer.file,
            kRockStompPad.file,       kStompRock.file,         kStompWinch.file,         kSpikesPad.file,
            kHoverSpikes.file,        kSpikesPost.file,        kDodgeRock.file,          kStompFrame.file,
            kStompWording.file,       kPathStompRocks[1].file, kPathStompRocks[2].file};
}

}  // namespace ObstacleContent
