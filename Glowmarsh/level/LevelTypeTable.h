#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The body layouts of the level file: which struct of LevelRecords.h a type id reads.
enum class RecordLayout {
    Trigger,          // 900, 902, 907, 908, 910 (902 and 907 with their extras)
    LevelExit,        // 911
    Broadcaster,      // 909
    CineCamera,       // 903
    HeadOnly,         // hero, creatures, teleporter, health power-up, boom gate, props
    Piece,            // path tiles and open-area pieces
    Prison,
    Bomb,
    Crossbow,
    Value,            // time and points power-ups
    Switch,           // lever and button
    JumpRound,
    JumpSquare,
    JumpRectangle,
    JumpFan,
    Fire,
    RockDodge,
    RockStomp,
    Spikes,
    HoverFire,
    Hover,            // hammer, rock-stomp and spikes hover pads
    Puzzle,           // 1071, 1072, 1073, 1075, 1077
    BatAttack,
    RotatingWalkway,
    HelpKiosk,
    Rock,             // the sixteen scenery rocks
    SpikeProp,        // 1502
};

// One type id the level file knows: the class it creates and its body layout.
struct LevelTypeInfo {
    int32_t typeId;
    std::string_view className;
    RecordLayout layout;
};

namespace LevelTypeTable {

// The 82 type ids a level file may hold. 920 (AmbientSound) is not among them: only
// the game flow creates it, and in a file it is an id without a body.
std::span<const LevelTypeInfo> All();
// The entry of a type id, or null for an id the file format does not know.
const LevelTypeInfo* Find(int32_t typeId);

constexpr int32_t kMessageTrigger = 900;
constexpr int32_t kHelpMessageTrigger = 902;
constexpr int32_t kSoundTrigger = 907;
constexpr int32_t kAmbientSound = 920;
constexpr int32_t kHero = 951;

}  // namespace LevelTypeTable
