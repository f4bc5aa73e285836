#pragma once
#include <array>
#include <string_view>

// The pickups', the boom gate's and the bomb's content: every model they load, by the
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

// Every file of the set "devices".
constexpr std::array<std::string_view, 9> DeviceFiles()
{
    return {kHealthCore.file, kPointsCore.file, kTimeHand.file, kTimeMinutes.file, kCasingFile,
            kGateStatic.file, kGateArm.file,    kBombStatic.file, kBombExplode.file};
}

}  // namespace DeviceContent
