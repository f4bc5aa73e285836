/*
 * Holds the level format as data: field lists in file order for the header and for each record
 * type, which a caller walks to read or write a level. The shared groups are joined with operator+
 * into whole layouts, and MakeSchemas ties each layout to its type id and class name. All builds
 * that table on its first call and keeps it, and both lookups search it from the front. The groups
 * are globals of this file, so the first call to All has to come after they are initialised, not
 * from another global's constructor.
 */
#include "tools/levelmap/LevelSchema.h"

#include <algorithm>

namespace {

using K = FieldKind;
using Fields = std::vector<FieldSpec>;

// The left list comes by value, so the copy grows and a shared group such as kHead stays as it is.
// Order matters: the right operand's fields follow in the file.
Fields operator+(Fields a, const Fields& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The values in braces are name, kind, width and default. This head takes 52 bytes: 32 for the
// name, four floats and an int32.
const Fields kHead = {{"name", K::Text, 32}, {"x", K::F32}, {"y", K::F32}, {"z", K::F32},
    {"heading", K::F32}, {"state", K::I32}};
// The kind byte sits between the name and x, so this head cannot be built by appending to kHead.
// In its braces the 0 is the width, which numbers do not use, and the 1 is the default.
const Fields kTriggerHead = {{"name", K::Text, 32}, {"kind", K::U8, 0, 1}, {"x", K::F32}, {"y", K::F32},
    {"z", K::F32}, {"heading", K::F32}, {"state", K::I32}};
const Fields kVolume = {{"size_x", K::F32}, {"size_y", K::F32}, {"size_z", K::F32}, {"radius", K::F32},
    {"timer_period", K::F32}, {"repeat", K::U8}, {"rearm_delay", K::F32}};
const Fields kTail = {{"message", K::Tail}};
// Globals of one file are initialised from top to bottom, so the three parts have to stand above
// this line.
const Fields kTrigger = kTriggerHead + kVolume + kTail;
const Fields kPiece = kHead + Fields{{"b1", K::U8, 0, 1}, {"b2", K::U8, 0, 1}, {"b3", K::U8}};
const Fields kPuzzleBlock = kHead + Fields{{"flag1", K::U8}, {"flag2", K::U8}, {"end_caps", K::U8},
    {"puzzle_level", K::U8}};
const Fields kFlagsAndCaps = {{"flag1", K::U8}, {"flag2", K::U8}, {"end_caps", K::U8}};
// The first and second groups have the message tail's widths (1 + 32 + 4 + 54 = 91 bytes), but
// both are present whatever their on byte says, so the body is a fixed 300 bytes.
const Fields kSwitch = kHead + Fields{{"mode", K::U8, 0, 1}, {"style", K::U8},
    {"first_on", K::U8}, {"first_target", K::Text, 32}, {"first_id", K::I32}, {"first_text", K::Text, 54},
    {"second_on", K::U8}, {"second_target", K::Text, 32}, {"second_id", K::I32}, {"second_text", K::Text, 54},
    {"prompt", K::Text, 64}};
const Fields kRock = kHead + Fields{{"model_file", K::Text, 64}, {"variant", K::I32},
    {"flag1", K::U8, 0, 1}, {"flag2", K::U8, 0, 1}};

Fields BatPoints()
{
    Fields points;
    // FieldSpec holds its name as a string_view, so the names are literals, which outlive the
    // table; names put together in a local std::string would dangle.
    static const char* const kNames[] = {"bat0_x", "bat0_y", "bat0_z", "bat1_x", "bat1_y", "bat1_z", "bat2_x",
        "bat2_y", "bat2_z", "bat3_x", "bat3_y", "bat3_z", "bat4_x", "bat4_y", "bat4_z", "bat5_x", "bat5_y",
        "bat5_z", "bat6_x", "bat6_y", "bat6_z", "bat7_x", "bat7_y", "bat7_z", "bat8_x", "bat8_y", "bat8_z",
        "bat9_x", "bat9_y", "bat9_z"};
    for (const char* name : kNames)
        points.push_back({name, K::F32});
    return points;
}

// Ids and class names must stay unique, since the lookups return the first match. Rows need no
// numeric order: 1080 stands before 1001.
std::vector<RecordSchema> MakeSchemas()
{
    std::vector<RecordSchema> s;
    const auto add = [&s](int32_t id, std::string_view name, const Fields& fields) {
        s.push_back({id, name, fields});
    };
    add(900, "MessageTrigger", kTrigger);
    // The type's own fields follow the tail, so their place depends on the message flag: help_text
    // begins at byte 79 of the body without a message and at byte 169 with one.
    add(902, "HelpMessageTrigger", kTrigger + Fields{{"help_text", K::Text, 64}, {"show_time", K::F32}});
    add(903, "CineCamera", {{"name", K::Text, 32}, {"camera_file", K::Text, 64}});
    add(907, "SoundTrigger", kTrigger + Fields{{"sound_file", K::Text, 64}, {"volume", K::F32},
        {"loop", K::U8}, {"no_replay", K::U8}});
    add(908, "Checkpoint", kTrigger);
    add(909, "MessageBroadcaster", {{"name", K::Text, 32}, {"entries", K::Entries}});
    add(910, "ActivationZone", kTrigger);
    add(911, "LevelExitTrigger", kTriggerHead + Fields{{"width", K::F32}, {"height", K::F32}, {"depth", K::F32}});
    // Only the first pair spells out its type; the list's element type is deduced from it and the
    // other braces convert to it.
    for (const auto& [id, name] : {std::pair<int32_t, std::string_view>{951, "Hero"}, {952, "GeneralWumpet"},
             {953, "LackeyWumpet"}, {954, "YaamanWumpet"}, {955, "GreenWumpet"}, {1080, "Teleporter"},
             {1097, "HealthPowerUp"}, {1103, "BoomGate"}, {1500, "SceneryBench"}, {1501, "SceneryBox"},
             {1503, "SceneryTree"}})
        add(id, name, kHead);
    for (const auto& [id, name] : {std::pair<int32_t, std::string_view>{1001, "PathCurve"}, {1003, "PathDecline"},
             {1004, "PathDeadEnd"}, {1005, "PathBrokenEntry"}, {1007, "PathFourIntersection"},
             {1009, "PathPlankBreak"}, {1015, "PathStraight"}, {1020, "PathTIntersection"}, {1022, "OapCap"},
             {1023, "OapCurve"}, {1024, "OapEdging"}, {1025, "OapEntry"}, {1027, "OapMain"}, {1028, "OapWiden"},
             {1032, "PathSlopeStart"}, {1033, "PathSlope"}, {1034, "PathSlopeEnd"}, {1035, "PathLevelStart"},
             {1036, "PathLevelEnd"}})
        add(id, name, kPiece);
    add(1010, "Prison", kHead + Fields{{"kind", K::U8, 0, 1}, {"countdown", K::F32}, {"flag", K::U8}});
    // The tail's flag byte comes after 52 + 5 + 120 = 177 bytes, the 120 being the thirty floats
    // of BatPoints.
    add(1041, "BatAttack", kHead + Fields{{"unused_byte", K::U8}, {"unused_value", K::I32}} + BatPoints() + kTail);
    add(1042, "BlackPowderBomb", kHead + Fields{{"blast_radius1", K::F32}, {"blast_radius2", K::F32},
        {"fuse_time", K::F32}, {"blast_resistance", K::F32}} + kTail);
    add(1044, "CavernCrossbow", kHead + Fields{{"shot_count", K::I32}, {"reload_time", K::F32}});
    add(1045, "FireObstacle", kHead + kFlagsAndCaps + Fields{{"burner1_burn_time", K::F32},
        {"burner1_interval", K::F32}, {"burner1_phase", K::F32}, {"burner2_burn_time", K::F32},
        {"burner2_interval", K::F32}, {"burner2_phase", K::F32}, {"burner3_burn_time", K::F32},
        {"burner3_interval", K::F32}, {"burner3_phase", K::F32}} + kTail);
    add(1049, "RockDodgeSlope", kHead + Fields{{"piece_count", K::I32}, {"rock_interval", K::F32},
        {"drop_height", K::F32}} + kTail);
    add(1050, "RockStompObstacle", kHead + kFlagsAndCaps + Fields{{"rock1_cycle_time", K::F32, 0, 1.0},
        {"rock2_cycle_time", K::F32, 0, 1.0}, {"rock3_cycle_time", K::F32, 0, 1.0}} + kTail);
    // The 126 opaque bytes have to stay in the layout, or the tail would be read from the wrong
    // place.
    add(1051, "RotatingWalkway", kHead + kFlagsAndCaps + Fields{{"unused", K::Bytes, 126}} + kTail);
    add(1052, "SpikesObstacle", kHead + kFlagsAndCaps + Fields{{"spin_speed", K::F32}});
    add(1058, "HoverFireObstacle", kHead + Fields{{"burn_time", K::F32}, {"interval", K::F32}, {"phase", K::F32}});
    add(1059, "HoverHammerObstacle", kHead + Fields{{"swing_speed", K::F32}});
    add(1060, "HoverRockStompObstacle", kHead + Fields{{"cycle_time", K::F32}});
    add(1061, "HoverSpikesObstacle", kHead + Fields{{"spin_speed", K::F32}});
    add(1071, "BrickBreakdown", kPuzzleBlock + kTail);
    add(1072, "HammerPuzzle", kPuzzleBlock + Fields{{"swing_factor_a", K::F32, 0, 0.1},
        {"swing_factor_b", K::F32, 0, 0.1}, {"swing_factor_c", K::F32, 0, 0.1}} + kTail);
    add(1073, "MovePuzzle", kPuzzleBlock + Fields{{"picture_file", K::Text, 64}} + kTail);
    add(1075, "PairingGame", kPuzzleBlock + kTail);
    add(1077, "SequenceGame", kPuzzleBlock + Fields{{"sequence_mode", K::U8}, {"sequence_file", K::Text, 64},
        {"time_limit", K::I32}} + kTail);
    add(1090, "SwitchLever", kSwitch);
    add(1091, "SwitchButton", kSwitch);
    add(1092, "HelpKiosk", kHead + Fields{{"help_index", K::I32}, {"unused_text", K::Text, 64}});
    add(1093, "JumpPlatformRound", kHead + Fields{{"lowering_speed", K::F32}, {"raising_speed", K::F32},
        {"limit_b", K::F32}, {"limit_a", K::F32}});
    add(1094, "JumpPlatformSquare", kHead + Fields{{"amplitude", K::F32}, {"cycle_divisor", K::F32},
        {"start_phase", K::F32}});
    add(1095, "JumpPlatformRectangle", kHead + Fields{{"move_mode", K::U8}, {"travel_distance", K::F32},
        {"speed", K::F32}, {"start_offset", K::F32}});
    add(1096, "JumpPlatformFan", kHead + Fields{{"spin_period", K::F32}, {"unused1", K::F32}, {"unused2", K::F32},
        {"unused3", K::F32}, {"unused4", K::F32}, {"unused5", K::F32}});
    add(1100, "TimePowerUp", kHead + Fields{{"value", K::I32}});
    add(1101, "PointsPowerUp", kHead + Fields{{"value", K::I32}});
    for (const auto& [id, name] : {std::pair<int32_t, std::string_view>{1150, "SceneryRockSmlEnd"},
             {1170, "SceneryRockSmlL"}, {1190, "SceneryRockSmlDS"}, {1210, "SceneryRockSmlSS"},
             {1230, "SceneryRockSmlCurve"}, {1250, "SceneryRockSmlLCurve"}, {1270, "SceneryRockSmlCurveInner"},
             {1290, "SceneryRockSmlLCurveInner"}, {1350, "SceneryRockLrgEnd"}, {1370, "SceneryRockLrgL"},
             {1390, "SceneryRockLrgDS"}, {1410, "SceneryRockLrgSS"}, {1430, "SceneryRockLrgCurve"},
             {1450, "SceneryRockLrgLCurve"}, {1470, "SceneryRockLrgCurveInner"},
             {1490, "SceneryRockLrgLCurveInner"}})
        add(id, name, kRock);
    // Two more words stand before state, which therefore lies at byte 56 and not at 48 as in
    // kHead, so the head is written out here.
    add(1502, "ScenerySpike", {{"name", K::Text, 32}, {"x", K::F32}, {"y", K::F32}, {"z", K::F32},
        {"heading", K::F32}, {"unused1", K::U32}, {"unused2", K::U32}, {"state", K::I32}});
    return s;
}

}  // namespace

const std::vector<FieldSpec>& LevelSchema::HeaderFields()
{
    // The header takes 702 bytes, and the last four are the object count. LevelText.cpp finds that
    // field by its name object_count to fill in a default, so the name must stay the same in both.
    static const Fields kHeader = {{"first_word", K::I32}, {"name", K::Text, 64}, {"level_time", K::I32},
        {"bonus_time", K::I32}, {"wumpets_to_free", K::I32}, {"objective1_shown", K::U8},
        {"objective1", K::Text, 64}, {"objective2_shown", K::U8}, {"objective2", K::Text, 64},
        {"objective3_shown", K::U8}, {"objective3", K::Text, 64}, {"bonus_objective_shown", K::U8},
        {"bonus_objective", K::Text, 64}, {"hint_shown", K::U8}, {"hint", K::Text, 64}, {"lives", K::U8},
        {"powerup1", K::U8}, {"powerup2", K::U8}, {"powerup3", K::U8}, {"unused_text", K::Text, 256},
        {"unused_flag", K::U8}, {"unused_text2", K::Text, 31}, {"difficulty", K::U8, 0, 1},
        {"object_count", K::I32}};
    return kHeader;
}

const std::vector<RecordSchema>& LevelSchema::All()
{
    static const std::vector<RecordSchema> kAll = MakeSchemas();
    return kAll;
}

// The pointer leads into the table kept by All, which is not changed after it is built, so it
// stays good for the program's life.
const RecordSchema* LevelSchema::Find(int32_t typeId)
{
    const auto& all = All();
    const auto found = std::find_if(all.begin(), all.end(), [typeId](const RecordSchema& r) { return r.typeId == typeId; });
    return found == all.end() ? nullptr : &*found;
}

// The match is exact, case included: "hero" does not find "Hero".
const RecordSchema* LevelSchema::FindByName(std::string_view className)
{
    const auto& all = All();
    const auto found = std::find_if(all.begin(), all.end(),
        [className](const RecordSchema& r) { return r.className == className; });
    return found == all.end() ? nullptr : &*found;
}
