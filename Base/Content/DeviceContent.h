#pragma once
#include <array>
#include <string>
#include <string_view>

// The devices' content: every model the prisons, the switches, the pickups, the boom
// gate, the bomb, the jump platforms and the teleporter load, by the name the game gives
// it and its file under data\Models\Cavern\, and every sound file they play. The one
// list of these names: the prisons' kinds, the switches, the power-up table, the gate,
// the bomb, the platforms and the teleporter take their entries from here, the model
// maker writes exactly these models (mkc3d set FOLDER cages, ... devices) and the sound
// maker these sounds (mksound set FOLDER devices), the demo data's build asks both for
// the sets, and the tests' model writers write the models. Needs only the standard
// library, like PathContent.h.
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

// The cavern crossbow: its models are the bat attack's crossbow's (MiniGameContent::Bat,
// written with the mini-games' set); it plays that crossbow's shot and turning under
// names of its own.
constexpr std::string_view kCrossbowFireSound = "CavCrossbowFire";
constexpr std::string_view kCrossbowFireFile = "Data\\Sound\\Obstacles\\CrossBow_Fire.ogg";
constexpr std::string_view kCrossbowRotateSound = "CavCrossbowRotate";
constexpr std::string_view kCrossbowRotateFile = "Data\\Sound\\Obstacles\\Crossbow_Rotate.ogg";

// The devices' sounds, each file once; the classes load them under names of their own.
// The prisons: each kind's gate opening and its trap, and the fanfare of a freed cage.
constexpr std::string_view kSpikeGateSoundFile = "Data\\Sound\\Prisons\\Prison_Spikes_Gate_open.ogg";
constexpr std::string_view kSpikeTrapSoundFile = "Data\\Sound\\Prisons\\Prison_Spikes_Fall.ogg";
constexpr std::string_view kSpikeGate2SoundFile = "Data\\Sound\\Prisons\\Prison_Spike_Gates_Open.ogg";
constexpr std::string_view kSpikeTrap2SoundFile = "Data\\Sound\\Prisons\\Prison_Spike_Fall.ogg";
constexpr std::string_view kCrusherGateSoundFile = "Data\\Sound\\Prisons\\Prison_Crush_Gates_Open.ogg";
constexpr std::string_view kCrusherTrapSoundFile = "Data\\Sound\\Prisons\\Prison_Crush.ogg";
constexpr std::string_view kBladeGateSoundFile = "Data\\Sound\\Prisons\\prison_Gate_Fall.ogg";
constexpr std::string_view kBladeTrapSoundFile = "Data\\Sound\\Prisons\\Prison_Blades_Spin.ogg";
constexpr std::string_view kMainGateSoundFile = "Data\\Sound\\Prisons\\Prison_5Man_open.ogg";
constexpr std::string_view kPuzzleSolvedFile = "Data\\Sound\\Music\\Fanfare_Puzzle_Solve.ogg";
// The switches: a button going in and out, a lever pulled and thrown.
constexpr std::string_view kButtonInFile = "Data\\Sound\\Puzzles\\Button_In.ogg";
constexpr std::string_view kButtonOutFile = "Data\\Sound\\Puzzles\\Button_Out.ogg";
constexpr std::string_view kLeverPressFile = "Data\\Sound\\Puzzles\\Lever_Pull_Press.ogg";
constexpr std::string_view kLeverToggleFile = "Data\\Sound\\Puzzles\\Lever_Pull_Toggle.ogg";
// The power-ups' chimes as the hero collects them.
constexpr std::string_view kHealthChimeFile = "Data\\Sound\\PowerUps\\Powerup_Health.ogg";
constexpr std::string_view kPointsChimeFile = "Data\\Sound\\PowerUps\\Powerup_Points.ogg";
constexpr std::string_view kTimeChimeFile = "Data\\Sound\\PowerUps\\PowerUp_Time.ogg";
// The bomb: its fuse fizzing and its bang.
constexpr std::string_view kBombFuseFile = "Data\\Sound\\Obstacles\\Bombfuse.ogg";
constexpr std::string_view kBombBangFile = "Data\\Sound\\Obstacles\\Bombexplode.ogg";

// Every sound file of the devices: the sound set "devices" the sound maker makes (mksound
// set FOLDER devices). The fan's hum is here; the crossbow's sounds are the mini-games'.
constexpr std::array<std::string_view, 20> SoundFiles()
{
    return {kSpikeGateSoundFile,  kSpikeGate2SoundFile, kCrusherGateSoundFile, kBladeGateSoundFile,
            kMainGateSoundFile,   kSpikeTrapSoundFile,  kSpikeTrap2SoundFile,  kCrusherTrapSoundFile,
            kBladeTrapSoundFile,  kPuzzleSolvedFile,    kButtonInFile,         kButtonOutFile,
            kLeverPressFile,      kLeverToggleFile,     kHealthChimeFile,      kPointsChimeFile,
            kTimeChimeFile,       kBombFuseFile,        kBombBangFile,         kFanSoundFile};
}

// Every file of the set "devices" (each written with ".c3d").
constexpr std::array<std::string_view, 14> DeviceFiles()
{
    return {kHealthCore.file,   kPointsCore.file,       kTimeHand.file,       kTimeMinutes.file, kCasingFile,
            kGateStatic.file,   kGateArm.file,          kBombStatic.file,     kBombExplode.file, kPlatformRound.file,
            kPlatformSquare.file, kPlatformRectangle.file, kTeleporterPad.file, kPlatformFan.file};
}

// ---------------------------------------------------------- the prisons and switches
// Their files keep the names the game asks for, the extension included (two end in
// ".C3D", two read "3man"), so each is listed whole: the model maker writes it under
// exactly that name and makes its shape by the name before the dot.
struct NamedFile {
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, with its extension
};

constexpr std::string_view Stem(std::string_view file)
{
    return file.substr(0, file.find('.'));
}

// Where the game finds a file of this list.
inline std::string ModelPath(const NamedFile& model)
{
    return "data\\Models\\Cavern\\" + std::string(model.file);
}

// A cage kind's models and the frames its key-framed parts run to: the trap falls (or
// spins) from frame 1 to trapEndFrame and kills at killFrame, the gate opens from frame
// 1 to gateEndFrame. Each key-framed model has one frame more than its end frame.
struct CageModels {
    NamedFile base;     // static
    NamedFile trap;     // key-framed; none for the main cage
    NamedFile gate;     // key-framed; static for the main cage
    NamedFile spinner;  // static; the blade cage only
    int trapEndFrame = 0;
    int killFrame = 0;
    int gateEndFrame = 0;
};

// Kinds 1 and 2: one Wumpet under falling spikes.
constexpr CageModels kSpikeCage{{"Prison1Base", "Prison_1Man_01_S_Base.C3D"},
                                {"Prison1Spikes", "Prison_1Man_01_A_Spike.C3D"},
                                {"Prison1Gate", "Prison_1Man_01_A_Gate.c3d"},
                                {},
                                25, 8, 33};
constexpr CageModels kSpikeCage2{{"Prison12Base", "Prison_1Man_02_S_Base.c3d"},
                                 {"Prison12Spikes", "Prison_1Man_02_A_Spike.c3d"},
                                 {"Prison12Gate", "Prison_1Man_02_A_Gate.c3d"},
                                 {},
                                 26, 21, 37};
// Kind 11: three under a crusher.
constexpr CageModels kCrusherCage{{"Prison31Base", "Prison_3Man_01_S_Base.c3d"},
                                  {"Prison31Spikes", "Prison_3Man_01_A_Crush.c3d"},
                                  {"Prison31Gate", "Prison_3Man_01_A_Gate.c3d"},
                                  {},
                                  28, 16, 58};
// Kind 12: three beside a spinning blade.
constexpr CageModels kBladeCage{{"Prison32Base", "Prison_3man_02_S_Base.c3d"},
                                {"Prison32Spikes", "Prison_3Man_02_A_Spike.c3d"},
                                {"Prison32Gate", "Prison_3Man_02_A_Gate.c3d"},
                                {"Prison32Spinner", "Prison_3man_02_S_Spinner.c3d"},
                                30, 0, 25};
// Kind 21: the main cage of five, with no trap; its gate is a static leaf.
constexpr CageModels kMainCage{{"Prison51Base", "Prison_Main_ST.c3d"},
                               {},
                               {"Prison51Gate", "Prison_Main_Gate_ST.c3d"},
                               {},
                               0, 0, 0};

constexpr const CageModels* kCages[] = {&kSpikeCage, &kSpikeCage2, &kCrusherCage, &kBladeCage, &kMainCage};

// The button: its post (static) and its cap (key-framed, pressed and back up).
constexpr NamedFile kButtonPost{"Button_Static", "Switch_01_ST.c3d"};
constexpr NamedFile kButtonCap{"Button_Anim", "Switch_01_A.c3d"};
constexpr int kButtonCapFrames = 21;
// The lever's base (static; stone in styles 1 and 2, iron in 3 and 4) and its arm
// (key-framed, swung over at frame 12; a red knob in styles 1 and 3, yellow in 2 and 4).
constexpr NamedFile kLeverBases[] = {{"Lever_Static", "Switch_Lever_ST_01.c3d"},
                                     {"Lever_Static", "Switch_Lever_ST_02.c3d"}};
constexpr NamedFile kLeverArms[] = {{"Lever_Anim", "Switch_Lever_AN_01.c3d"},
                                    {"Lever_Anim", "Switch_Lever_AN_02.c3d"}};
constexpr int kLeverArmFrames = 14;

// Every file of the set "cages": the prisons' and the switches', each under its own name.
constexpr std::array<std::string_view, 21> CageFiles()
{
    std::array<std::string_view, 21> files{};
    size_t next = 0;
    for (const CageModels* cage : kCages)
        for (const NamedFile& model : {cage->base, cage->trap, cage->gate, cage->spinner})
            if (!model.file.empty())
                files[next++] = model.file;
    for (const NamedFile& model : {kButtonPost, kButtonCap, kLeverBases[0], kLeverBases[1], kLeverArms[0], kLeverArms[1]})
        files[next++] = model.file;
    return files;
}
static_assert(!CageFiles().back().empty(), "every entry of the set filled");

}  // namespace DeviceContent
