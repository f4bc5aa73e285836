#pragma once
#include <array>
#include <string>
#include <string_view>

// The creatures' content: every model the creatures load (the gesture clips of the
// General, the Lackey, the Yaaman with its glasses, the hero's wave and the Green's clips,
// and the Green's walk), by the name the game gives it, its file under
// data\Models\Common\ (without ".c3d") and its key frames (frame 0 included). The one
// list of these names: the gesture table and the Green creature take their entries from
// here, the model maker writes exactly these files (mkc3d set FOLDER creatures), the
// demo data's build asks the model maker for the set, and the tests' model writers
// write it. Needs only the standard library, like PathContent.h.
namespace CreatureContent {

struct Model {
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Common\, without ".c3d"
    int frames = 0;         // key frames, frame 0 included
};

// Where the game finds a model of this list.
inline std::string ModelPath(const Model& model)
{
    return "data\\Models\\Common\\" + std::string(model.file) + ".c3d";
}

// The waves: one clip of 30 frames each.
constexpr Model kGeneralWave{"GenWumpet_Wave", "GEN_Wave", 31};
constexpr Model kLackeyWave{"LWumpet_Wave", "LAC_Wave", 31};
constexpr Model kYaamanWave{"YWumpet_Wave", "YAM_Wave", 31};
constexpr Model kYaamanGlasses{"YWumpet_Wave_Glasses", "YAM_Wave_Glasses", 31};  // drawn with the wave
constexpr Model kHeroWave{"SWumpet_Wave", "HER_Wave", 31};
constexpr Model kGreenWave{"GWumpet_Wave", "GRN_Wave", 31};
// The Green creature's own clips and its walk.
constexpr Model kGreenSleep{"GWumpet_Sleep", "GRN_Sleep", 17};
constexpr Model kGreenWakeUp{"GWumpet_WakeUpSurprised", "GRN_WakeUpSurprised", 17};
constexpr Model kGreenRunOnSpot{"GWumpet_RunOnSpot", "GRN_RunOnSpot", 28};
constexpr Model kGreenJumpingJacks{"GWumpet_JumpingJacks", "GRN_JumpingJacks", 32};
constexpr Model kGreenBreathe{"GWumpet_Breathe", "GRN_Breathe", 16};
constexpr Model kGreenBreatheBlink{"GWumpet_BreathBlink", "GRN_Breathe_Blink", 15};
constexpr Model kGreenWalk{"WumpetWalk", "Wumpet_Walk", 113};

constexpr const Model* kModels[] = {
    &kGeneralWave, &kLackeyWave,     &kYaamanWave,        &kYaamanGlasses, &kHeroWave,
    &kGreenWave,   &kGreenSleep,     &kGreenWakeUp,       &kGreenRunOnSpot, &kGreenJumpingJacks,
    &kGreenBreathe, &kGreenBreatheBlink, &kGreenWalk,
};

// Every file of the set "creatures".
constexpr std::array<std::string_view, std::size(kModels)> CreatureFiles()
{
    std::array<std::string_view, std::size(kModels)> files{};
    for (size_t k = 0; k < files.size(); ++k)
        files[k] = kModels[k]->file;
    return files;
}

}  // namespace CreatureContent
