#include "tools/mksound/AreaSounds.h"

#include "Base/Content/DeviceContent.h"
#include "Base/Content/MiniGameContent.h"
#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"

#include <algorithm>
#include <span>

namespace {

// A sound file of a content header and how it is made.
struct Tone {
    std::string_view file;  // the header's constant
    std::string_view kind;  // one of SoundSynth's kinds
    double seconds = 0.0;
    double hz = 0.0;  // 0: the kind's own pitch
};

const Tone kTones[] = {
    // The paths: a beetle bursting.
    {PathContent::kBeetleBangFile, "rumble", 0.8, 70},
    // The obstacles: a burner's hiss and roar, the hover pads' hum and the spikes setting
    // off and coming to rest, the swish and the stomp, the rock-dodge slope's rocks.
    {ObstacleContent::kBurnerStartFile, "hiss", 0.6},
    {ObstacleContent::kBurnerLoopFile, "boil", 1.5, 180},
    {ObstacleContent::kFanHumFile, "rumble", 1.2, 110},
    {ObstacleContent::kSpinStartFile, "howl", 0.7, 300},
    {ObstacleContent::kSpinStopFile, "wail", 0.7, 220},
    {ObstacleContent::kSwishFile, "breath", 0.4},
    {ObstacleContent::kStompFile, "rumble", 0.8, 55},
    {ObstacleContent::kDodgeBounceFile, "rumble", 0.35, 80},
    {ObstacleContent::kDodgeRumbleFile, "rumble", 1.6, 35},
    // The devices: the prisons' gates opening, their traps, and the fanfare of a freed cage.
    {DeviceContent::kSpikeGateSoundFile, "clank", 1.2, 700},
    {DeviceContent::kSpikeGate2SoundFile, "clank", 1.4, 620},
    {DeviceContent::kCrusherGateSoundFile, "clank", 1.8, 480},
    {DeviceContent::kBladeGateSoundFile, "rumble", 1.5, 90},
    {DeviceContent::kMainGateSoundFile, "clank", 2.0, 400},
    {DeviceContent::kSpikeTrapSoundFile, "clank", 0.8, 1400},
    {DeviceContent::kSpikeTrap2SoundFile, "clank", 0.8, 1250},
    {DeviceContent::kCrusherTrapSoundFile, "rumble", 1.2, 55},
    {DeviceContent::kBladeTrapSoundFile, "hiss", 3.0, 2400},
    {DeviceContent::kPuzzleSolvedFile, "music", 2.5, 523},
    // The switches: a button going in and out, a lever pulled and thrown.
    {DeviceContent::kButtonInFile, "clank", 0.2, 1800},
    {DeviceContent::kButtonOutFile, "clank", 0.2, 1500},
    {DeviceContent::kLeverPressFile, "clank", 0.5, 600},
    {DeviceContent::kLeverToggleFile, "clank", 0.5, 750},
    // The power-ups' chimes, the bomb's fuse and bang, the fan platform's hum.
    {DeviceContent::kHealthChimeFile, "music", 0.6, 660},
    {DeviceContent::kPointsChimeFile, "music", 0.5, 880},
    {DeviceContent::kTimeChimeFile, "music", 0.7, 520},
    {DeviceContent::kBombFuseFile, "hiss", 3.0, 3500},
    {DeviceContent::kBombBangFile, "rumble", 1.5, 60},
    {DeviceContent::kFanSoundFile, "rumble", 2.0, 110},
    // The mini-games: the sequence game's grades; the pairing game's knock, blocks, wall and
    // match; the bat attack's music, bats and crossbow; the walkway's turning; the hammer
    // puzzle's tones, wrong press and gem; brick breakdown's trolleys, bricks and bridge; the
    // move puzzle's opening and click.
    {MiniGameContent::SoundFile::kGrades[0], "chirp", 0.25, 2600},
    {MiniGameContent::SoundFile::kGrades[1], "chirp", 0.25, 2000},
    {MiniGameContent::SoundFile::kGrades[2], "chirp", 0.25, 1500},
    {MiniGameContent::SoundFile::kGrades[3], "clank", 0.25, 600},
    {MiniGameContent::SoundFile::kGrades[4], "rumble", 0.3, 80},
    {MiniGameContent::SoundFile::kGrades[5], "growl", 0.5, 60},
    {MiniGameContent::SoundFile::kKnock, "clank", 0.2, 1100},
    {MiniGameContent::SoundFile::kPullBlock, "rumble", 0.35, 140},
    {MiniGameContent::SoundFile::kPushBlock, "rumble", 0.35, 100},
    {MiniGameContent::SoundFile::kWallOpen, "rumble", 1.5, 60},
    {MiniGameContent::SoundFile::kWallClose, "rumble", 1.5, 75},
    {MiniGameContent::SoundFile::kMatch, "music", 1.2, 523},
    {MiniGameContent::SoundFile::kBatStart, "music", 2.0, 196},
    {MiniGameContent::SoundFile::kBatLoop, "music", 4.0, 147},
    {MiniGameContent::SoundFile::kBatVictory, "music", 2.5, 392},
    {MiniGameContent::SoundFile::kBatDie, "howl", 0.6, 900},
    {MiniGameContent::SoundFile::kBatScreech, "chirp", 0.5, 3500},
    {DeviceContent::kCrossbowFireFile, "clank", 0.3, 500},
    {DeviceContent::kCrossbowRotateFile, "rumble", 0.4, 90},
    {MiniGameContent::SoundFile::kWalkwayRotate, "rumble", 0.8, 70},
    {MiniGameContent::SoundFile::kHammerTones[0], "music", 0.45, 523},
    {MiniGameContent::SoundFile::kHammerTones[1], "music", 0.45, 659},
    {MiniGameContent::SoundFile::kHammerTones[2], "music", 0.45, 784},
    {MiniGameContent::SoundFile::kHammerTones[3], "music", 0.45, 1047},
    {MiniGameContent::SoundFile::kNotGood, "music", 1.5, 147},
    {MiniGameContent::SoundFile::kGemChime, "chirp", 0.3, 3300},
    {MiniGameContent::SoundFile::kTrolleyMove, "rumble", 0.3, 220},
    {MiniGameContent::SoundFile::kTrolleyRotate, "clank", 0.2, 800},
    {MiniGameContent::SoundFile::kBrickDrops[0], "clank", 0.25, 500},
    {MiniGameContent::SoundFile::kBrickDrops[1], "clank", 0.25, 560},
    {MiniGameContent::SoundFile::kBrickDrops[2], "clank", 0.25, 620},
    {MiniGameContent::SoundFile::kTeleport, "strange", 0.6, 900},
    {MiniGameContent::SoundFile::kBrickLand, "rumble", 0.3, 90},
    {MiniGameContent::SoundFile::kBridgeClose, "rumble", 1.5, 70},
    {MiniGameContent::SoundFile::kMoveStart, "strange", 1.0, 600},
    {MiniGameContent::SoundFile::kClick, "chirp", 0.08, 1800},
};

struct SoundSet {
    std::string_view name;
    std::span<const std::string_view> files;
};

constexpr auto kPathSounds = PathContent::SoundFiles();
constexpr auto kObstacleSounds = ObstacleContent::SoundFiles();
constexpr auto kDeviceSounds = DeviceContent::SoundFiles();
constexpr auto kMiniGameSounds = MiniGameContent::SoundFiles();
const SoundSet kSets[] = {
    {"paths", kPathSounds},
    {"obstacles", kObstacleSounds},
    {"devices", kDeviceSounds},
    {"minigames", kMiniGameSounds},
};

const Tone* FindTone(std::string_view file)
{
    const auto found = std::find_if(std::begin(kTones), std::end(kTones), [&](const Tone& tone) { return tone.file == file; });
    return found == std::end(kTones) ? nullptr : found;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::optional<std::vector<SoundRecipe>> AreaSounds::Set(std::string_view set, std::string& missing)
{
    const auto found = std::find_if(std::begin(kSets), std::end(kSets), [&](const SoundSet& s) { return s.name == set; });
    if (found == std::end(kSets))
        return std::nullopt;
    std::vector<SoundRecipe> recipes;
    for (const std::string_view file : found->files) {
        const Tone* tone = FindTone(file);
        if (tone == nullptr) {
            missing = std::string(file);
            return std::nullopt;
        }
        recipes.push_back({InstallPath(file), std::string(tone->kind), tone->seconds, tone->hz});
    }
    return recipes;
}

std::string AreaSounds::SetList()
{
    std::string list;
    for (const SoundSet& set : kSets)
        list += (list.empty() ? "" : ", ") + std::string(set.name);
    return list;
}

std::string AreaSounds::InstallPath(std::string_view gameFile)
{
    std::string path(gameFile);
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t top = path.find('/');
    if (top != std::string::npos && SameIgnoringCase(std::string_view(path).substr(0, top), "data"))
        path.replace(0, top, "Data");
    return path;
}
