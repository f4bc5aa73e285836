#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The bodies of the level file's object records as plain data, one struct per body
// layout, each field at its format default until the file gives it a value. Text
// fields hold the bytes of their fixed-width field up to the first NUL (a field with
// no NUL gives all its bytes, never more). Read by LevelFileReader; the builder of
// each class turns a record into its object.
//
// Widths of the fixed text fields, as they stand in the file.
namespace LevelFieldWidth {
constexpr size_t kName = 32;
constexpr size_t kTarget = 32;
constexpr size_t kMessageText = 54;
constexpr size_t kText = 64;  // file names, help texts, prompts
}  // namespace LevelFieldWidth

// The shared field groups.

// Head: name, world position, heading (degrees about the vertical axis), initial state.
struct RecordHead {
    std::string name;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float heading = 0.0f;
    int32_t state = 0;
};

// Trigger head: the Head with a kind byte after the name (1 box, 2 sphere, 3 timer).
struct TriggerHead {
    std::string name;
    uint8_t kind = 1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float heading = 0.0f;
    int32_t state = 0;
};

// Volume block of the trigger records; each kind uses its own fields.
struct VolumeBlock {
    float sizeX = 0.0f, sizeY = 0.0f, sizeZ = 0.0f;
    float radius = 0.0f;
    float timerPeriodMs = 0.0f;
    uint8_t repeat = 0;  // exactly 1 re-arms after firing
    float rearmDelayMs = 0.0f;
};

// Message tail: one flag byte; only a flag of exactly 1 carries target, id and text.
struct MessageTail {
    uint8_t flag = 0;
    std::string target;
    int32_t id = 0;
    std::string text;

    bool IsOn() const { return flag == 1; }
};

// The bodies, by layout.

// 900 MessageTrigger, 902 HelpMessageTrigger, 907 SoundTrigger, 908 Checkpoint,
// 910 ActivationZone. The help and sound extras follow the tail in 902 and 907 only.
struct TriggerRecord {
    TriggerHead head;
    VolumeBlock volume;
    MessageTail message;
    std::string helpText;  // 902
    float showTimeMs = 0.0f;
    std::string soundFile;  // 907
    float volumeLevel = 0.0f;
    uint8_t loop = 0;
    uint8_t noReplay = 0;
};

// 911 LevelExitTrigger.
struct LevelExitRecord {
    TriggerHead head;
    float width = 0.0f, height = 0.0f, depth = 0.0f;
};

struct BroadcastEntry {
    std::string target;
    int32_t id = 0;
    std::string text;
    float delayMs = 0.0f;
};

// 909 MessageBroadcaster. entryCount is the count as the file gives it; entries holds
// at most kMaxEntries of them (the rest are read past, so the file stays in step).
struct BroadcasterRecord {
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kEntryBytes = 94;
    std::string name;
    int32_t entryCount = 0;
    std::vector<BroadcastEntry> entries;
};

// 903 CineCamera.
struct CineCameraRecord {
    std::string name;
    std::string cameraFile;
};

// The Head alone: 951-955 hero and creatures, 1080 Teleporter, 1097 HealthPowerUp,
// 1103 BoomGate, 1500 SceneryBench, 1501 SceneryBox, 1503 SceneryTree.
struct HeadRecord {
    RecordHead head;
};

// The path tiles and open-area pieces: Head and three trailing bytes.
struct PieceRecord {
    RecordHead head;
    uint8_t beetleCode = 1;  // b1, PathStraight only
    uint8_t variant = 1;     // b2
    uint8_t endCaps = 0;     // b3
};

// 1010 Prison.
struct PrisonRecord {
    RecordHead head;
    uint8_t kindByte = 1;  // cage kind, plus 64 for the other collision outline
    float countdownMs = 0.0f;
    uint8_t unusedFlag = 0;
};

// 1042 BlackPowderBomb; its tail is read and not used.
struct BombRecord {
    RecordHead head;
    float blastRadius1 = 0.0f, blastRadius2 = 0.0f;
    float fuseTimeMs = 0.0f;
    float blastResistance = 0.0f;
    MessageTail message;
};

// 1044 CavernCrossbow.
struct CrossbowRecord {
    RecordHead head;
    int32_t shotCount = 0;
    float reloadTimeMs = 0.0f;
};

// 1100 TimePowerUp (bonus ms) and 1101 PointsPowerUp (points).
struct ValueRecord {
    RecordHead head;
    int32_t value = 0;
};

// One of the two messages of a switch: always present, whatever its on byte says.
struct SwitchMessage {
    uint8_t on = 0;
    std::string target;
    int32_t id = 0;
    std::string text;
};

// 1090 SwitchLever and 1091 SwitchButton.
struct SwitchRecord {
    RecordHead head;
    uint8_t mode = 1;   // 1 push / pull, 2 toggle
    uint8_t style = 0;  // lever style or button colour choice
    SwitchMessage first;
    SwitchMessage second;
    std::string prompt;  // empty: the class's own label
};

// 1093 JumpPlatformRound.
struct JumpRoundRecord {
    RecordHead head;
    float loweringSpeed = 0.0f, raisingSpeed = 0.0f;
    float limitB = 0.0f, limitA = 0.0f;
};

// 1094 JumpPlatformSquare.
struct JumpSquareRecord {
    RecordHead head;
    float amplitude = 0.0f, cycleDivisor = 0.0f, startPhase = 0.0f;
};

// 1095 JumpPlatformRectangle.
struct JumpRectangleRecord {
    RecordHead head;
    uint8_t moveMode = 0;
    float travelDistance = 0.0f, speed = 0.0f, startOffset = 0.0f;
};

// 1096 JumpPlatformFan: the spin period and five values no class uses.
struct JumpFanRecord {
    RecordHead head;
    float spinPeriod = 0.0f;
    std::array<float, 5> unused{};
};

struct Burner {
    float burnTimeMs = 0.0f, intervalMs = 0.0f, phase = 0.0f;
};

// 1045 FireObstacle; its tail is read and not used.
struct FireRecord {
    RecordHead head;
    std::array<uint8_t, 2> flags{};
    uint8_t endCaps = 0;
    std::array<Burner, 3> burners{};
    MessageTail message;
};

// 1049 RockDodgeSlope; its tail is read and not used.
struct RockDodgeRecord {
    RecordHead head;
    int32_t pieceCount = 0;
    float rockIntervalMs = 0.0f;  // between drops
    float dropHeight = 0.0f;      // over the slope's top
    MessageTail message;
};

// 1050 RockStompObstacle; its tail is read and not used.
struct RockStompRecord {
    RecordHead head;
    std::array<uint8_t, 2> flags{};
    uint8_t endCaps = 0;
    std::array<float, 3> cycleTimes{1.0f, 1.0f, 1.0f};
    MessageTail message;
};

// 1052 SpikesObstacle.
struct SpikesRecord {
    RecordHead head;
    std::array<uint8_t, 2> flags{};
    uint8_t endCaps = 0;
    float spinSpeed = 0.0f;
};

// 1058 HoverFireObstacle.
struct HoverFireRecord {
    RecordHead head;
    float burnTimeMs = 0.0f, intervalMs = 0.0f, phase = 0.0f;
};

// 1059 HoverHammerObstacle (swing speed), 1060 HoverRockStompObstacle (cycle time),
// 1061 HoverSpikesObstacle (spin speed).
struct HoverRecord {
    RecordHead head;
    float parameter = 0.0f;
};

// 1071 BrickBreakdown, 1072 HammerPuzzle, 1073 MovePuzzle, 1075 PairingGame,
// 1077 SequenceGame: the puzzle block, each type's own fields, the completion message.
struct PuzzleRecord {
    RecordHead head;
    std::array<uint8_t, 2> flags{};
    uint8_t endCaps = 0;
    uint8_t puzzleLevel = 0;
    std::array<float, 3> swingFactors{0.1f, 0.1f, 0.1f};  // 1072
    std::string pictureFile;                                // 1073
    uint8_t sequenceMode = 0;                               // 1077: 'f' file, 'd' random
    std::string sequenceFile;
    int32_t timeLimitSeconds = 0;
    MessageTail message;
};

struct BatPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// 1041 BatAttack.
struct BatAttackRecord {
    static constexpr size_t kPoints = 10;
    RecordHead head;
    uint8_t unusedByte = 0;
    int32_t unusedValue = 0;
    std::array<BatPoint, kPoints> points{};
    MessageTail message;
};

// 1051 RotatingWalkway: 126 bytes after the end caps that no class uses, kept whole.
struct RotatingWalkwayRecord {
    static constexpr size_t kUnusedBytes = 126;
    RecordHead head;
    std::array<uint8_t, 2> flags{};
    uint8_t endCaps = 0;
    std::array<uint8_t, kUnusedBytes> unused{};
    MessageTail message;
};

// 1092 HelpKiosk.
struct HelpKioskRecord {
    RecordHead head;
    int32_t helpIndex = 0;  // 1-7 selects the help movie
    std::string unusedText;
};

// 1150-1490 the sixteen scenery rocks.
struct RockRecord {
    RecordHead head;
    std::string modelFile;
    int32_t variant = 0;  // collision outline
    std::array<uint8_t, 2> flags{1, 1};
};

// 1502 ScenerySpike: two unused 4-byte values lie between the heading and the state.
struct SpikePropRecord {
    RecordHead head;
    std::array<uint32_t, 2> unused{};
};

// The body layouts of the level file: which struct below a type id reads. In the order
// of LevelRecordBody's alternatives, so a layout is the index of its body.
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
    None,             // no record in a file: the game flow makes the object (920)
};

using LevelRecordBody = std::variant<TriggerRecord, LevelExitRecord, BroadcasterRecord, CineCameraRecord,
    HeadRecord, PieceRecord, PrisonRecord, BombRecord, CrossbowRecord, ValueRecord, SwitchRecord,
    JumpRoundRecord, JumpSquareRecord, JumpRectangleRecord, JumpFanRecord, FireRecord, RockDodgeRecord,
    RockStompRecord, SpikesRecord, HoverFireRecord, HoverRecord, PuzzleRecord, BatAttackRecord,
    RotatingWalkwayRecord, HelpKioskRecord, RockRecord, SpikePropRecord>;

static_assert(std::variant_size_v<LevelRecordBody> == static_cast<size_t>(RecordLayout::None),
    "one body for each layout a file holds, in the same order");

// The layout that reads `Body`: its index among LevelRecordBody's alternatives.
template <typename Body>
constexpr RecordLayout LayoutOf()
{
    return []<typename... Bodies>(std::variant<Bodies...>*) {
        size_t index = 0;
        const bool found = ((std::is_same_v<Body, Bodies> ? true : (++index, false)) || ...);
        return found ? static_cast<RecordLayout>(index) : RecordLayout::None;
    }(static_cast<LevelRecordBody*>(nullptr));
}

// One record as read: its type id and its body.
struct LevelRecord {
    int32_t typeId = 0;
    LevelRecordBody body;
};
