/*
 * Checks the level file reader against levels written as text and compiled to bytes by the helpers
 * in LevelTestFiles. The usual flow is that Compile makes the bytes, ReadHeader takes the
 * fixed-size header, and ReadRecord then goes record by record, telling whether it got a record,
 * ran short, met an unknown type or reached the end. Field checks go through ExpectRecord, which
 * picks them by the body's type and looks up the expected values by type id and field name. Two
 * tests put a HealthPowerUp behind the record of interest, since finding it proves the reader
 * stopped at the right byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelFileReader.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "tools/levelmap/LevelSchema.h"
#include "LevelTestFiles.h"

namespace {

namespace F = LevelTestFiles;

// Inherits from a set of lambdas so that std::visit can choose one by the type of the record body.
// The using line is needed: without it the call operators of the different bases would make each
// call ambiguous.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for clang before 17, which does not deduce an aggregate's arguments.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Checks the head that many record types open with, 52 bytes in the file: 32 of name, four floats
// and the 32-bit state. Triggers and level exits have a head type of their own with a kind byte in
// it, so their checks spell the fields out instead of calling this.
void ExpectHead(int32_t id, const RecordHead& head)
{
    EXPECT_EQ(head.name, F::Text(id, "name"));
    EXPECT_EQ(head.x, F::Float(id, "x"));
    EXPECT_EQ(head.y, F::Float(id, "y"));
    EXPECT_EQ(head.z, F::Float(id, "z"));
    EXPECT_EQ(head.heading, F::Float(id, "heading"));
    EXPECT_EQ(head.state, F::Int(id, "state"));
}

// `on` says whether the record was compiled with its message flag set to 1. When it is off, the
// file holds no target, id or text, so these must stay empty or zero; a reader that took them
// anyway would eat into the next record.
void ExpectTail(int32_t id, const MessageTail& tail, bool on)
{
    EXPECT_EQ(tail.flag, on ? 1 : 0);
    EXPECT_EQ(tail.target, on ? F::Text(id, "message_target") : "");
    EXPECT_EQ(tail.id, on ? F::Int(id, "message_id") : 0);
    EXPECT_EQ(tail.text, on ? F::Text(id, "message_text") : "");
}

// Checks three single bytes. In the rock stomp and hammer records they directly follow the 52-byte
// head, which puts the next field at offset 55, the place where the short-body test makes its
// first cut.
void ExpectFlagsAndCaps(int32_t id, const std::array<uint8_t, 2>& flags, uint8_t endCaps)
{
    EXPECT_EQ(flags[0], F::Byte(id, "flag1"));
    EXPECT_EQ(flags[1], F::Byte(id, "flag2"));
    EXPECT_EQ(endCaps, F::Byte(id, "end_caps"));
}

// One struct serves several trigger type ids. The head, the volume and the message tail are
// compared for each of them, while the fields at the end depend on the id.
void ExpectTrigger(int32_t id, const TriggerRecord& r, bool on)
{
    EXPECT_EQ(r.head.name, F::Text(id, "name"));
    EXPECT_EQ(r.head.kind, F::Byte(id, "kind"));
    EXPECT_EQ(r.head.x, F::Float(id, "x"));
    EXPECT_EQ(r.head.y, F::Float(id, "y"));
    EXPECT_EQ(r.head.z, F::Float(id, "z"));
    EXPECT_EQ(r.head.heading, F::Float(id, "heading"));
    EXPECT_EQ(r.head.state, F::Int(id, "state"));
    EXPECT_EQ(r.volume.sizeX, F::Float(id, "size_x"));
    EXPECT_EQ(r.volume.sizeY, F::Float(id, "size_y"));
    EXPECT_EQ(r.volume.sizeZ, F::Float(id, "size_z"));
    EXPECT_EQ(r.volume.radius, F::Float(id, "radius"));
    EXPECT_EQ(r.volume.timerPeriodMs, F::Float(id, "timer_period"));
    EXPECT_EQ(r.volume.repeat, F::Byte(id, "repeat"));
    EXPECT_EQ(r.volume.rearmDelayMs, F::Float(id, "rearm_delay"));
    ExpectTail(id, r.message, on);
    // Only id 902 stores a help text with its show time, and only id 907 the four sound fields.
    // Any other trigger must leave them at their defaults, so a record of type 902 has to give an
    // empty sound file and a volume level of 0.
    const bool help = id == 902, sound = id == 907;
    EXPECT_EQ(r.helpText, help ? F::Text(id, "help_text") : "");
    EXPECT_EQ(r.showTimeMs, help ? F::Float(id, "show_time") : 0.0f);
    EXPECT_EQ(r.soundFile, sound ? F::Text(id, "sound_file") : "");
    EXPECT_EQ(r.volumeLevel, sound ? F::Float(id, "volume") : 0.0f);
    EXPECT_EQ(r.loop, sound ? F::Byte(id, "loop") : 0);
    EXPECT_EQ(r.noReplay, sound ? F::Byte(id, "no_replay") : 0);
}

// Puzzle types share one struct in the same way: common fields first, then the extras of a single
// type, and the message tail as the last part.
void ExpectPuzzle(int32_t id, const PuzzleRecord& r, bool on)
{
    ExpectHead(id, r.head);
    ExpectFlagsAndCaps(id, r.flags, r.endCaps);
    EXPECT_EQ(r.puzzleLevel, F::Byte(id, "puzzle_level"));
    // The type id decides which extras the file holds: 1072 has the swing factors, 1073 the
    // picture file, 1077 the sequence mode, file and time limit. The others show defaults, and for
    // the swing factors that default is 0.1, not 0.
    const bool hammer = id == 1072, move = id == 1073, sequence = id == 1077;
    EXPECT_EQ(r.swingFactors[0], hammer ? F::Float(id, "swing_factor_a") : 0.1f);
    EXPECT_EQ(r.swingFactors[1], hammer ? F::Float(id, "swing_factor_b") : 0.1f);
    EXPECT_EQ(r.swingFactors[2], hammer ? F::Float(id, "swing_factor_c") : 0.1f);
    EXPECT_EQ(r.pictureFile, move ? F::Text(id, "picture_file") : "");
    EXPECT_EQ(r.sequenceMode, sequence ? F::Byte(id, "sequence_mode") : 0);
    EXPECT_EQ(r.sequenceFile, sequence ? F::Text(id, "sequence_file") : "");
    EXPECT_EQ(r.timeLimitSeconds, sequence ? F::Int(id, "time_limit") : 0);
    ExpectTail(id, r.message, on);
}

// `which` is the prefix of the field names in the text form: "first" looks up first_on,
// first_target, first_id and first_text. One check thus serves both messages of a switch.
void ExpectSwitchMessage(int32_t id, const SwitchMessage& m, const std::string& which)
{
    EXPECT_EQ(m.on, F::Byte(id, which + "_on"));
    EXPECT_EQ(m.target, F::Text(id, which + "_target"));
    EXPECT_EQ(m.id, F::Int(id, which + "_id"));
    EXPECT_EQ(m.text, F::Text(id, which + "_text"));
}

void ExpectRecord(const LevelRecord& record, bool on)
{
    // The type id is the key for looking up expected values, so callers must have checked it
    // first. With a wrong id the body would be compared with another type's values.
    const int32_t id = record.typeId;
    // std::visit has to find a lambda for every alternative of the body variant, and there is no
    // catch-all here. A new body type therefore stops this file from compiling until its checks
    // are written.
    std::visit(Overloaded{
                   [&](const TriggerRecord& r) { ExpectTrigger(id, r, on); },
                   [&](const LevelExitRecord& r) {
                       EXPECT_EQ(r.head.name, F::Text(id, "name"));
                       EXPECT_EQ(r.head.kind, F::Byte(id, "kind"));
                       EXPECT_EQ(r.head.state, F::Int(id, "state"));
                       EXPECT_EQ(r.width, F::Float(id, "width"));
                       EXPECT_EQ(r.height, F::Float(id, "height"));
                       EXPECT_EQ(r.depth, F::Float(id, "depth"));
                   },
                   [&](const BroadcasterRecord& r) {
                       EXPECT_EQ(r.name, F::Text(id, "name"));
                       // The entries repeat inside one record, so they are compared with literal
                       // values instead of a lookup by field name.
                       ASSERT_EQ(r.entryCount, 2);
                       // Has to be fatal: the lines below index the list, and going on with fewer
                       // than two entries would read past its end.
                       ASSERT_EQ(r.entries.size(), 2u);
                       EXPECT_EQ(r.entries[0].target, "door1");
                       EXPECT_EQ(r.entries[1].id, 11006);
                       EXPECT_EQ(r.entries[1].text, "stop");
                       EXPECT_EQ(r.entries[1].delayMs, 250.5f);
                   },
                   [&](const CineCameraRecord& r) {
                       EXPECT_EQ(r.name, F::Text(id, "name"));
                       EXPECT_EQ(r.cameraFile, F::Text(id, "camera_file"));
                   },
                   [&](const HeadRecord& r) { ExpectHead(id, r.head); },
                   [&](const PieceRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.beetleCode, F::Byte(id, "b1"));
                       EXPECT_EQ(r.variant, F::Byte(id, "b2"));
                       EXPECT_EQ(r.endCaps, F::Byte(id, "b3"));
                   },
                   [&](const PrisonRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.kindByte, F::Byte(id, "kind"));
                       EXPECT_EQ(r.countdownMs, F::Float(id, "countdown"));
                       EXPECT_EQ(r.unusedFlag, F::Byte(id, "flag"));
                   },
                   [&](const BombRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.blastRadius1, F::Float(id, "blast_radius1"));
                       EXPECT_EQ(r.blastRadius2, F::Float(id, "blast_radius2"));
                       EXPECT_EQ(r.fuseTimeMs, F::Float(id, "fuse_time"));
                       EXPECT_EQ(r.blastResistance, F::Float(id, "blast_resistance"));
                       ExpectTail(id, r.message, on);
                   },
                   [&](const CrossbowRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.shotCount, F::Int(id, "shot_count"));
                       EXPECT_EQ(r.reloadTimeMs, F::Float(id, "reload_time"));
                   },
                   [&](const ValueRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.value, F::Int(id, "value"));
                   },
                   [&](const SwitchRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.mode, F::Byte(id, "mode"));
                       EXPECT_EQ(r.style, F::Byte(id, "style"));
                       ExpectSwitchMessage(id, r.first, "first");
                       ExpectSwitchMessage(id, r.second, "second");
                       EXPECT_EQ(r.prompt, F::Text(id, "prompt"));
                   },
                   [&](const JumpRoundRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.loweringSpeed, F::Float(id, "lowering_speed"));
                       EXPECT_EQ(r.raisingSpeed, F::Float(id, "raising_speed"));
                       EXPECT_EQ(r.limitB, F::Float(id, "limit_b"));
                       EXPECT_EQ(r.limitA, F::Float(id, "limit_a"));
                   },
                   [&](const JumpSquareRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.amplitude, F::Float(id, "amplitude"));
                       EXPECT_EQ(r.cycleDivisor, F::Float(id, "cycle_divisor"));
                       EXPECT_EQ(r.startPhase, F::Float(id, "start_phase"));
                   },
                   [&](const JumpRectangleRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.moveMode, F::Byte(id, "move_mode"));
                       EXPECT_EQ(r.travelDistance, F::Float(id, "travel_distance"));
                       EXPECT_EQ(r.speed, F::Float(id, "speed"));
                       EXPECT_EQ(r.startOffset, F::Float(id, "start_offset"));
                   },
                   [&](const JumpFanRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.spinPeriod, F::Float(id, "spin_period"));
                       // The array counts from 0 and the text form from 1, so element 4 is the
                       // field named unused5.
                       EXPECT_EQ(r.unused[4], F::Float(id, "unused5"));
                   },
                   [&](const FireRecord& r) {
                       ExpectHead(id, r.head);
                       ExpectFlagsAndCaps(id, r.flags, r.endCaps);
                       for (int b = 0; b < 3; ++b) {
                           // Burners are numbered from 1 in the text form: b = 0 looks up
                           // burner1_burn_time, b = 2 burner3_burn_time.
                           const std::string burner = "burner" + std::to_string(b + 1);
                           EXPECT_EQ(r.burners[b].burnTimeMs, F::Float(id, burner + "_burn_time"));
                           EXPECT_EQ(r.burners[b].intervalMs, F::Float(id, burner + "_interval"));
                           EXPECT_EQ(r.burners[b].phase, F::Float(id, burner + "_phase"));
                       }
                       ExpectTail(id, r.message, on);
                   },
                   [&](const RockDodgeRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.pieceCount, F::Int(id, "piece_count"));
                       EXPECT_EQ(r.rockIntervalMs, F::Float(id, "rock_interval"));
                       EXPECT_EQ(r.dropHeight, F::Float(id, "drop_height"));
                       ExpectTail(id, r.message, on);
                   },
                   [&](const RockStompRecord& r) {
                       ExpectHead(id, r.head);
                       ExpectFlagsAndCaps(id, r.flags, r.endCaps);
                       EXPECT_EQ(r.cycleTimes[0], F::Float(id, "rock1_cycle_time"));
                       EXPECT_EQ(r.cycleTimes[1], F::Float(id, "rock2_cycle_time"));
                       EXPECT_EQ(r.cycleTimes[2], F::Float(id, "rock3_cycle_time"));
                       ExpectTail(id, r.message, on);
                   },
                   [&](const SpikesRecord& r) {
                       ExpectHead(id, r.head);
                       ExpectFlagsAndCaps(id, r.flags, r.endCaps);
                       EXPECT_EQ(r.spinSpeed, F::Float(id, "spin_speed"));
                   },
                   [&](const HoverFireRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.burnTimeMs, F::Float(id, "burn_time"));
                       EXPECT_EQ(r.intervalMs, F::Float(id, "interval"));
                       EXPECT_EQ(r.phase, F::Float(id, "phase"));
                   },
                   [&](const HoverRecord& r) {
                       ExpectHead(id, r.head);
                       // Three hover types store one float in the same place, and only its name in
                       // the text form differs: swing_speed for 1059, cycle_time for 1060,
                       // spin_speed for what remains.
                       const char* field = id == 1059 ? "swing_speed" : id == 1060 ? "cycle_time" : "spin_speed";
                       EXPECT_EQ(r.parameter, F::Float(id, field));
                   },
                   [&](const PuzzleRecord& r) { ExpectPuzzle(id, r, on); },
                   [&](const BatAttackRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.unusedByte, F::Byte(id, "unused_byte"));
                       EXPECT_EQ(r.unusedValue, F::Int(id, "unused_value"));
                       for (int i = 0; i < 10; ++i) {
                           // Unlike the burners, the bats are numbered from 0, so point 0 belongs
                           // to bat0_x and point 9 to bat9_x.
                           const std::string bat = "bat" + std::to_string(i);
                           EXPECT_EQ(r.points[i].x, F::Float(id, bat + "_x"));
                           EXPECT_EQ(r.points[i].y, F::Float(id, bat + "_y"));
                           EXPECT_EQ(r.points[i].z, F::Float(id, bat + "_z"));
                       }
                       ExpectTail(id, r.message, on);
                   },
                   [&](const RotatingWalkwayRecord& r) {
                       ExpectHead(id, r.head);
                       ExpectFlagsAndCaps(id, r.flags, r.endCaps);
                       // This field is kept as raw bytes, not as a string, so only the length of
                       // the expected text is compared. The text must be shorter than the array,
                       // because the next check looks at the byte just behind it.
                       const std::string unused = F::Text(id, "unused");
                       EXPECT_EQ(std::memcmp(r.unused.data(), unused.data(), unused.size()), 0);
                       // The byte after the text must be zero, which shows that the padding was
                       // read along with it.
                       EXPECT_EQ(r.unused[unused.size()], 0);
                       ExpectTail(id, r.message, on);
                   },
                   [&](const HelpKioskRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.helpIndex, F::Int(id, "help_index"));
                       EXPECT_EQ(r.unusedText, F::Text(id, "unused_text"));
                   },
                   [&](const RockRecord& r) {
                       ExpectHead(id, r.head);
                       EXPECT_EQ(r.modelFile, F::Text(id, "model_file"));
                       EXPECT_EQ(r.variant, F::Int(id, "variant"));
                       EXPECT_EQ(r.flags[0], F::Byte(id, "flag1"));
                       EXPECT_EQ(r.flags[1], F::Byte(id, "flag2"));
                   },
                   [&](const SpikePropRecord& r) {
                       ExpectHead(id, r.head);
                       // Looked up as unsigned values, so that a number with its top bit set
                       // compares equal without a change of sign.
                       EXPECT_EQ(r.unused[0], F::Unsigned(id, "unused1"));
                       EXPECT_EQ(r.unused[1], F::Unsigned(id, "unused2"));
                   },
               },
        record.body);
}

// Reads the body of one record from bytes alone.
LevelFileReader::Result ReadOne(const std::vector<uint8_t>& bytes, LevelRecord& record)
{
    // The header must be read before any record: that moves the reader to the first type id.
    LevelFileReader reader(bytes);
    LevelHeader header;
    // The check does not stop the function, since GoogleTest's fatal assertions cannot be used
    // where a value is returned. The result of ReadRecord comes back either way, and the caller
    // compares it with what the bytes should give.
    EXPECT_TRUE(reader.ReadHeader(header));
    return reader.ReadRecord(record);
}

}  // namespace

// Walks a level with one record for each row of the schema table and compares field by field.
// Positions are checked after the header and at the end, so a wrong width shows even where the
// values happen to agree.
TEST(LevelFileReader, EveryTypeIdReadsEachFieldWhereTheFormatPutsIt)
{
    // Both passes are needed. With the tails off the optional fields must be absent and cost no
    // bytes; with them on they must be read in full.
    for (bool messagesOn : {false, true}) {
        SCOPED_TRACE(messagesOn ? "message tails on" : "message tails off");
        const std::vector<uint8_t> bytes = F::Compile(F::AllTypesText(messagesOn));
        LevelFileReader reader(bytes);
        LevelHeader header;
        ASSERT_TRUE(reader.ReadHeader(header));
        // Type id 0 stands for the level header in these lookups; records use their own id.
        EXPECT_EQ(header.firstWord, F::Int(0, "first_word"));
        EXPECT_EQ(header.name, F::Text(0, "name"));
        EXPECT_EQ(header.levelTimeSeconds, F::Int(0, "level_time"));
        EXPECT_EQ(header.bonusTimeSeconds, F::Int(0, "bonus_time"));
        EXPECT_EQ(header.wumpetsToFree, F::Int(0, "wumpets_to_free"));
        // The order matters: the place of a name here is the index of its line in
        // header.objectives. Index 3 is the bonus objective and index 4 the hint.
        const char* const lines[] = {"objective1", "objective2", "objective3", "bonus_objective", "hint"};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(header.objectives[i].shown, F::Byte(0, std::string(lines[i]) + "_shown"));
            EXPECT_EQ(header.objectives[i].text, F::Text(0, lines[i]));
        }
        EXPECT_EQ(header.lives, F::Byte(0, "lives"));
        // The counts start at index 0 while the fields are numbered from 1, so powerup3 is found
        // at index 2.
        EXPECT_EQ(header.powerUpCounts[0], F::Byte(0, "powerup1"));
        EXPECT_EQ(header.powerUpCounts[2], F::Byte(0, "powerup3"));
        EXPECT_EQ(header.unusedText, F::Text(0, "unused_text"));
        EXPECT_EQ(header.unusedFlag, F::Byte(0, "unused_flag"));
        EXPECT_EQ(header.unusedText2, F::Text(0, "unused_text2"));
        EXPECT_EQ(header.difficulty, F::Byte(0, "difficulty"));
        EXPECT_EQ(header.objectCount, 82);
        // Records begin right here. If the header were read too short or too long, the first type
        // id would be taken from the wrong bytes.
        EXPECT_EQ(reader.Position(), LevelHeader::kBytes);

        size_t records = 0;
        // The compiled level holds its records in the order of the schema table, so the loop knows
        // which type has to come next.
        for (const RecordSchema& schema : LevelSchema::All()) {
            SCOPED_TRACE(std::string(schema.className));
            LevelRecord record;
            // Fatal, because after a failed read the position is no longer known to be the start
            // of a record and later comparisons would only add noise.
            ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
            ASSERT_EQ(record.typeId, schema.typeId);
            ExpectRecord(record, messagesOn);
            ++records;
        }
        // Ties two tables together: a type added to the schema but not to the class registry, or
        // the other way round, fails here.
        EXPECT_EQ(records, LevelClassRegistry::FileTypeCount());
        LevelRecord after;
        EXPECT_EQ(reader.ReadRecord(after), LevelFileReader::Result::EndOfData);
        // No byte may be left over. EndOfData alone would not show this, since a stray byte or two
        // at the end gives the same result.
        EXPECT_EQ(reader.Position(), bytes.size());
    }
}

// Measures how far one ReadRecord moves the reader for a given record. A size that is wrong by one
// byte would shift the records behind it.
TEST(LevelFileReader, BodySizesFollowTheMessageTailFlag)
{
    // Body bytes after the type id, as the format gives them.
    struct Case {
        const char* record;
        // Counts neither the level header nor the four bytes of the type id; both are added when
        // the position is compared.
        size_t bodyBytes;
    };
    // Only a message flag of exactly 1 brings the tail: 0 and 2 both give 79 bytes, 1 gives 169,
    // so the tail adds 90. The help trigger then has 68 bytes more and the sound trigger 70. The
    // broadcaster without entries is down to its 32-byte name and the 4-byte count, which makes
    // 36.
    const Case cases[] = {
        {"record MessageTrigger {\n    message_flag = 0\n}\n", 79},
        {"record MessageTrigger {\n    message_flag = 2\n}\n", 79},
        {"record MessageTrigger {\n    message_flag = 1\n}\n", 169},
        {"record HelpMessageTrigger {\n    message_flag = 1\n}\n", 169 + 68},
        {"record SoundTrigger {\n}\n", 79 + 70},
        {"record FireObstacle {\n    message_flag = 1\n}\n", 182},
        {"record BlackPowderBomb {\n    message_flag = 1\n}\n", 159},
        {"record RockDodgeSlope {\n}\n", 65},
        {"record SequenceGame {\n}\n", 126},
        {"record BatAttack {\n}\n", 178},
        {"record RotatingWalkway {\n}\n", 182},
        {"record SceneryRockLrgEnd {\n    flag1 = 77\n}\n", 122},
        {"record ScenerySpike {\n}\n", 60},
        {"record HelpKiosk {\n}\n", 120},
        {"record SwitchButton {\n}\n", 300},
        {"record LevelExitTrigger {\n}\n", 65},
        {"record MessageBroadcaster {\n    entry_count = 0\n}\n", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The HealthPowerUp behind each case is the probe for the second read: its type id is only
        // found if the first body ended where it should.
        const std::vector<uint8_t> bytes = F::Compile(F::Level(std::string(c.record) + "record HealthPowerUp {\n}\n"));
        LevelFileReader reader(bytes);
        LevelHeader header;
        ASSERT_TRUE(reader.ReadHeader(header));
        LevelRecord record;
        ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
        // For the first case this is the header size plus 4 plus 79, so the reader stands 83 bytes
        // into the records.
        EXPECT_EQ(reader.Position(), LevelHeader::kBytes + 4 + c.bodyBytes);
        ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
        EXPECT_EQ(record.typeId, 1097);  // the next record is found in step
    }
}

// A text that fills its field leaves no room for a closing NUL. The reader must then stop at the
// field's width, or the name would take in the bytes of the next field.
TEST(LevelFileReader, TextsStopAtTheirFieldEvenWithoutANul)
{
    // The lengths are the widths of the two fields: 32 characters for a record's name, 64 for the
    // level's.
    const std::string full32(32, 'N');
    const std::string full64(64, 'L');
    const std::vector<uint8_t> bytes = F::Compile("level {\n    name = \"" + full64 + "\"\n}\n"
        "record HealthPowerUp {\n    name = \"" + full32 + "\"\n    x = 3\n}\n");
    LevelFileReader reader(bytes);
    LevelHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    EXPECT_EQ(header.name, full64);  // not run on into the level time
    LevelRecord record;
    ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
    const auto& head = std::get<HeadRecord>(record.body).head;
    EXPECT_EQ(head.name, full32);
    // x lies directly behind the name, so the right value here shows that the full name took its
    // 32 bytes and no more.
    EXPECT_EQ(head.x, 3.0f);
}

// A record that breaks off still fills the fields it reached. The body must already be of the
// right type with its defaults set, so the result CutShort goes with a usable record.
TEST(LevelFileReader, ShortBodiesKeepTheDefaultsOfTheFieldsNotReached)
{
    // Cut right after the field named: every later field keeps its format default.
    const std::vector<uint8_t> stomp = F::Compile(F::Level(
        "record RockStompObstacle {\n    end_caps = 1\n    rock1_cycle_time = 5\n    rock2_cycle_time = 6\n}\n"));
    LevelRecord record;
    // The cut leaves 4 bytes of type id, the 52-byte head and the three bytes up to the end caps:
    // 4 + 55. The cycle times would start at the next byte.
    std::vector<uint8_t> cut(stomp.begin(), stomp.begin() + LevelHeader::kBytes + 4 + 55);
    ASSERT_EQ(ReadOne(cut, record), LevelFileReader::Result::CutShort);
    const auto& rocks = std::get<RockStompRecord>(record.body);
    EXPECT_EQ(rocks.endCaps, 1);
    // The text gave 5 and 6 for the first two, but those bytes were cut off, so all three keep the
    // default of 1.
    EXPECT_EQ(rocks.cycleTimes, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));

    const std::vector<uint8_t> hammer =
        F::Compile(F::Level("record HammerPuzzle {\n    puzzle_level = 2\n    swing_factor_a = 9\n}\n"));
    // One byte further than before, as the puzzle level follows the end caps: 55 + 1 = 56. The
    // first swing factor is the first field lost.
    cut.assign(hammer.begin(), hammer.begin() + LevelHeader::kBytes + 4 + 56);
    ASSERT_EQ(ReadOne(cut, record), LevelFileReader::Result::CutShort);
    const auto& puzzle = std::get<PuzzleRecord>(record.body);
    EXPECT_EQ(puzzle.puzzleLevel, 2);
    // The 9 given for the first factor lies behind the cut and must not show up.
    EXPECT_EQ(puzzle.swingFactors, (std::array<float, 3>{0.1f, 0.1f, 0.1f}));
}

// The list is capped at 64 entries, yet all 70 must be passed over in the file. Stopping after the
// 64th would make the reader take entry data for the next type id.
TEST(LevelFileReader, BroadcasterKeepsSixtyFourEntriesAndStaysInStep)
{
    std::string entries;
    // Each entry carries its own index as its id, so the test can tell which ones were kept.
    for (int i = 0; i < 70; ++i)
        entries += "    entry {\n        id = " + std::to_string(i) + "\n    }\n";
    const std::vector<uint8_t> bytes = F::Compile(
        F::Level("record MessageBroadcaster {\n    name = \"Bc\"\n" + entries + "}\nrecord HealthPowerUp {\n}\n"));
    LevelFileReader reader(bytes);
    LevelHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    LevelRecord record;
    ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
    const auto& broadcaster = std::get<BroadcasterRecord>(record.body);
    // The count stays as the file gives it, 70, and can thus be larger than the list. Code that
    // walks the entries has to go by the size of the list.
    EXPECT_EQ(broadcaster.entryCount, 70);
    ASSERT_EQ(broadcaster.entries.size(), 64u);
    // The first 64 are kept in order, so the last one held has id 63; ids 64 to 69 are dropped.
    EXPECT_EQ(broadcaster.entries[63].id, 63);
    ASSERT_EQ(reader.ReadRecord(record), LevelFileReader::Result::Record);
    EXPECT_EQ(record.typeId, 1097);
}

// Feeds counts, ids and lengths that do not fit the data, and expects a plain result for each
// instead of a read beyond the end.
TEST(LevelFileReader, CountsAndIdsFromTheFileAreNeverTrusted)
{
    struct Case {
        const char* what;
        std::string records;
        LevelFileReader::Result result;
    };
    // The first count is the largest signed 32-bit value, for which count times entry size would
    // overflow 32 bits; it has to end as CutShort. A negative count acts as no entries and gives a
    // whole record. Two stray bytes cannot form a type id, so they count as the end of the data,
    // whereas a complete known id without a body is a record cut short.
    const Case cases[] = {
        {"broadcaster count far beyond the file", "record MessageBroadcaster {\n    entry_count = 2147483647\n}\n",
            LevelFileReader::Result::CutShort},
        {"negative broadcaster count", "record MessageBroadcaster {\n    entry_count = -5\n}\n",
            LevelFileReader::Result::Record},
        {"unknown id", "record 4242 {\n}\n", LevelFileReader::Result::UnknownType},
        {"a bare known type id at the end", "raw \"\\xf2\\x03\\x00\\x00\"\n", LevelFileReader::Result::CutShort},
        {"half a type id", "raw \"\\x0f\\x04\"\n", LevelFileReader::Result::EndOfData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRecord record;
        EXPECT_EQ(ReadOne(F::Compile(F::Level(c.records)), record), c.result);
    }
    LevelHeader header;
    const std::vector<uint8_t> bytes = F::Compile(F::Level(""));
    // Cuts inside the header, from no bytes at all up to 701. Each must be refused, since unlike a
    // record the header is reported as read only when it is whole.
    for (size_t size : {size_t{0}, size_t{1}, size_t{697}, size_t{701}}) {
        SCOPED_TRACE(size);
        // The span limits the view to `size` bytes of the same buffer, which stays alive for the
        // whole loop.
        LevelFileReader reader(std::span<const uint8_t>(bytes.data(), size));
        EXPECT_FALSE(reader.ReadHeader(header));
    }
}
