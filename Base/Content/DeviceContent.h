#pragma once
#include <array>
#include <string_view>

// The pickups', the boom gate's, the bomb's, the jump platforms' and the teleporter's content: every model they load, by the
// name the game gives it and its file under data\Models\Cavern\ (without ".c3d"). The
// one list of these names: the power-up table, the gate and the bomb take their entries
// from here, the model maker writes exactly these files (mkc3d set FOLDER devices), the
// demo data's build asks the model maker for the set, and the tests' model writers
// write it. (The prisons' and switches' models are still written one by one.) Needs
// only the standard library, like PathContent.h.
namespace DeviceContent {

struct Model {
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, without ".c3d"
};

// The power-ups: a core inside a tumbling casing; the time power-up's core is a clock's
// minutes face and its hand, both loaded as "TimePU". Every casing is the one file,
// loaded under each class's own name.
constexpr std::string_view kCasingFile = "PUOuterCasing";
constexpr Model kHealthCore{"HealthPU", "HealthPU"};
constexpr Model kHealthCasing{"HealthPUCasing", kCasingFile};
constexpr Model kPointsCore{"PointsPU", "PointsPU"};
constexpr Model kPointsCasing{"PointsPUCasing", kCasingFile};
constexpr Model kTimeHand{"TimePU", "TimePU_Hand"};
constexpr Model kTimeMinutes{"TimePU", "TimePU_Minutes"};
constexpr Model kTimeCasing{"RunPUCasing", kCasingFile};

// The boom gate: its posts (static) and its arm (key-framed: down at frame 1, up at 15).
constexpr Model kGateStatic{"CavBoom1Static", "Boom_01_ST"};
constexpr Model kGateArm{"CavBoom1KeyFrame", "Boom_01_AN"};
constexpr int kGateArmFrames = 16;

// The black-powder bomb: the keg (static) and its explosion (key-framed, fading from
// frame 18).
constexpr Model kBombStatic{"CavBlackPowderBombStatic", "BlackPowderBomb_S_Base"};
constexpr Model kBombExplode{"CavBlackPowderBombExplode", "BlackPowderBomb_A_Explode"};
constexpr int kBombExplodeFrames = 31;

// The jump platforms: a sinking round disc, a bobbing square slab and a moving
// rectangular raft, each one static model with its walkable top at the model's y = 0.
constexpr Model kPlatformRound{"CavJumpPuzzleRound", "Platform_Round_ST"};
constexpr Model kPlatformSquare{"CavJumpPuzzleSquare", "Platform_Square_ST"};
constexpr Model kPlatformRectangle{"CavJumpPuzzleRectangle", "Platform_Rectangle_ST"};
// The fan platform: its housing (static, the blades' plane below its top), the
// pictures of its blades and of the shield over them, and its hum.
constexpr Model kPlatformFan{"CavJumpPuzzleFan", "Platform_Fan_ST"};
constexpr std::string_view kFanBladesTexture = "Fan";
constexpr std::string_view kFanBladesFile = "Data\\Models\\Cavern\\Images\\Fan.png";
constexpr std::string_view kFanShieldTexture = "SafetyShield";
constexpr std::string_view kFanShieldFile = "Data\\Models\\Cavern\\Images\\SafetyShield.png";
constexpr std::string_view kFanSound = "FanSound";
constexpr std::string_view kFanSoundFile = "Data\\Sound\\Obstacles\\Fan_Loop2.ogg";
// The name the platforms load the hero's blob shadow under.
constexpr std::string_view kPlatformShadowTexture = "Shadow";

// The teleporter: its pad (walkable top at y = 0) and the picture its shimmering
// curtain scrolls, under data\Models\Cavern\Images\.
constexpr Model kTeleporterPad{"Teleporter", "Teleporter"};
constexpr std::string_view kTeleporterBeamTexture = "Teleporter";
constexpr std::string_view kTeleporterBeamFile = "data\\Models\\Cavern\\Images\\Teleporter.png";

// Every file of the set "devices".
constexpr std::array<std::string_view, 14> DeviceFiles()
{
    return {kHealthCore.file,   kPointsCore.file,       kTimeHand.file,       kTimeMinutes.file, kCasingFile,
            kGateStatic.file,   kGateArm.file,          kBombStatic.file,     kBombExplode.file, kPlatformRound.file,
            kPlatformSquare.file, kPlatformRectangle.file, kTeleporterPad.file, kPlatformFan.file};
}

}  // namespace DeviceContent
