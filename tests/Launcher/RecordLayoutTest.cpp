// One record of each launcher file, checked byte by byte at the documented offsets.
// The expected bytes are placed by hand here, apart from the codecs.
#include "Launcher/LevelDbRecord.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/ScoreRecord.h"
#include "Base/ByteReader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the characters alone, without a terminator, so the bytes after them keep the zeros the
// buffer was filled with. Nothing checks the bounds: the text must fit between the offset and the
// end of the buffer.
void Put(Bytes& bytes, size_t at, std::string_view text)
{
    std::memcpy(bytes.data() + at, text.data(), text.size());
}

// Lowest byte first, whatever the byte order of the machine. The cast to unsigned makes the shift
// bring in zeros for a negative value too: -2 becomes FE FF FF FF.
void PutI32(Bytes& bytes, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// No field is left at zero, so one that is dropped or written elsewhere shows in the byte
// comparison.
PlayerRecord SamplePlayer()
{
    PlayerRecord p;
    p.playerId = RecordIdFromText("PLAYER01");
    p.name = "Marsh Walker";
    p.attemptId = RecordIdFromText("ATTEMPT1");
    p.currentLevelId = kMissionCompleteLevelId;
    p.missionPath = "Data\\Levels\\Mission1.ldb";
    p.reserved = 1;
    // Four different bytes, so a wrong byte order shows: they lie in the file as 0D 0C 0B 0A.
    p.missionScore = 0x0A0B0C0D;
    p.webId = "ABCDEFGH12345678";
    return p;
}

TEST(PlayerRecord, FieldsSitAtTheirOffsets)
{
    // 8 + 32 + 8 + 8 + 128 + 1 + 4 + 32 bytes. The zeros also stand for the unused tail of each
    // text field.
    Bytes expected(221, 0);
    Put(expected, 0, "PLAYER01");
    Put(expected, 8, "Marsh Walker");
    Put(expected, 40, "ATTEMPT1");
    std::memset(expected.data() + 48, 0xFF, 8);
    Put(expected, 56, "Data\\Levels\\Mission1.ldb");
    expected[184] = 1;
    PutI32(expected, 185, 0x0A0B0C0D);  // not aligned
    Put(expected, 189, "ABCDEFGH12345678");

    const PlayerRecord sample = SamplePlayer();
    EXPECT_EQ(sample.Encode(), expected);

    // Decodes the bytes placed by hand, not Encode's output: an offset wrong in both directions
    // alike would otherwise cancel out.
    ByteReader in(expected);
    PlayerRecord decoded;
    ASSERT_TRUE(PlayerRecord::Decode(in, decoded));
    EXPECT_EQ(decoded.Encode(), expected);
    EXPECT_EQ(decoded.name, sample.name);
    EXPECT_EQ(decoded.missionScore, sample.missionScore);
    EXPECT_EQ(decoded.webId, sample.webId);
    // Records are read one after another from the same reader, so Decode must take exactly its 221
    // bytes.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(PlayerRecord, NameFieldHoldsThirtyOneCharactersAndItsTerminator)
{
    PlayerRecord p;
    p.name = std::string(31, 'N');
    Bytes bytes = p.Encode();
    // The end is exclusive: these are bytes 8 to 38, and byte 39 is left for the terminator.
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 39), p.name);
    EXPECT_EQ(bytes[39], 0);
    EXPECT_EQ(bytes[40], 0);

    p.name = "Bo";
    bytes = p.Encode();
    EXPECT_EQ(bytes[8], 'B');
    EXPECT_EQ(bytes[9], 'o');
    // The parentheses matter: Bytes{30, 0} would be two bytes, 30 and 0, instead of thirty zeros.
    EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 40), Bytes(30, 0));  // zero after the terminator

    p.name = std::string(40, 'L');  // longer than the field: cut, terminator kept, next field untouched
    p.attemptId = RecordIdFromText("ATTEMPT1");
    bytes = p.Encode();
    EXPECT_EQ(bytes[38], 'L');
    EXPECT_EQ(bytes[39], 0);
    EXPECT_EQ(bytes[40], 'A');
}

// Decode takes all 32 bytes of a name, though Encode writes at most 31 characters. Such a record
// would not encode back to the same bytes, so only the decoded fields are compared.
TEST(PlayerRecord, TextsWithoutTerminatorEndAtTheirField)
{
    Bytes bytes = SamplePlayer().Encode();
    std::memset(bytes.data() + 8, 'x', 32);    // name without NUL
    std::memset(bytes.data() + 56, 'p', 128);  // mission path without NUL
    std::memset(bytes.data() + 189, 'w', 32);  // web id without NUL: the record's last byte
    ByteReader in(bytes);
    PlayerRecord decoded;
    ASSERT_TRUE(PlayerRecord::Decode(in, decoded));
    EXPECT_EQ(decoded.name, std::string(32, 'x'));
    EXPECT_EQ(decoded.missionPath, std::string(128, 'p'));
    EXPECT_EQ(decoded.webId, std::string(32, 'w'));
    // The attempt id starts right after the name and the reserved byte right after the path, so
    // both show that reading went on at the field's end.
    EXPECT_EQ(decoded.attemptId, RecordIdFromText("ATTEMPT1"));
    EXPECT_EQ(decoded.reserved, 1);
}

TEST(ScoreRecord, FieldsSitAtTheirOffsets)
{
    ScoreRecord s;
    s.recordId = RecordIdFromText("REC00001");
    s.playerId = RecordIdFromText("PLAYER01");
    s.attemptId = kSingleLevelAttemptId;
    // Raw bytes instead of text: an id is eight bytes of any value, and the rising values show
    // their order.
    s.levelId = {1, 2, 3, 4, 5, 6, 7, 8};
    s.datePlayed = 1700000000;
    s.levelScore = 4321;
    s.timeLimitMs = 300000;
    s.timeLeftMs = -2;
    s.wumpetsSaved = 44;
    s.bronzeAward = 1;
    s.silverAward = 1;
    s.goldAward = 0;
    s.greenAward = 1;
    s.uploaded = 1;

    // Four ids of 8 bytes, four integers of 4, then six single bytes from offset 48.
    Bytes expected(54, 0);
    Put(expected, 0, "REC00001");
    Put(expected, 8, "PLAYER01");
    Put(expected, 16, "LSELECT");  // and one zero byte
    for (uint8_t i = 0; i < 8; ++i)
        expected[24 + i] = i + 1;
    PutI32(expected, 32, 1700000000);
    PutI32(expected, 36, 4321);
    PutI32(expected, 40, 300000);
    PutI32(expected, 44, -2);
    expected[48] = 44;
    expected[49] = 1;
    expected[50] = 1;
    // Byte 51, the gold award, stays zero between ones, so an award written one place off shows.
    expected[52] = 1;
    expected[53] = 1;
    EXPECT_EQ(s.Encode(), expected);

    ByteReader in(expected);
    ScoreRecord decoded;
    ASSERT_TRUE(ScoreRecord::Decode(in, decoded));
    EXPECT_EQ(decoded.Encode(), expected);
    EXPECT_TRUE(decoded.IsSingleLevelPlay());
}

TEST(LevelDbRecord, FieldsSitAtTheirOffsets)
{
    LevelDbRecord r;
    r.levelId = RecordIdFromText("LVL00001");
    r.title = "Into the Marsh";
    r.difficulty = 3;
    r.levelTimeSec = 754;
    r.playFile = "Mission1\\Level01.map";
    r.description = "Free the Wumpets.";
    r.thresholds = {100, 200, 300, -400};

    // 8 + 64 + 1 + 4 + 64 + 512 bytes, then four thresholds of 4 from offset 653, the green one
    // last.
    Bytes expected(669, 0);
    Put(expected, 0, "LVL00001");
    Put(expected, 8, "Into the Marsh");
    expected[72] = 3;
    PutI32(expected, 73, 754);  // not aligned
    Put(expected, 77, "Mission1\\Level01.map");
    Put(expected, 141, "Free the Wumpets.");
    PutI32(expected, 653, 100);
    PutI32(expected, 657, 200);
    PutI32(expected, 661, 300);
    PutI32(expected, 665, -400);
    EXPECT_EQ(r.Encode(), expected);

    ByteReader in(expected);
    LevelDbRecord decoded;
    ASSERT_TRUE(LevelDbRecord::Decode(in, decoded));
    EXPECT_EQ(decoded.Encode(), expected);
    EXPECT_EQ(decoded.levelTimeSec, 754);
    EXPECT_EQ(decoded.thresholds.green, -400);
}

// The extension must be .map in lower case at the very end, and MissComp.map and Credits.map are
// left out by their exact spelling: credits.map counts as a level.
TEST(LevelDbRecord, OnlyPlayedMapFilesAreLevels)
{
    const std::pair<const char*, bool> cases[] = {
        {"Mission1\\Level01.map", true}, {"Intro.bml", false},     {"MissComp.map", false},
        {"Credits.map", false},          {"credits.map", true},    {"Level01.MAP", false},
        {"Level01.map.bak", false},      {"", false},
    };
    for (const auto& [file, isLevel] : cases) {
        // Names the file in a failure's message, as the loop would otherwise report the same line
        // for each case.
        SCOPED_TRACE(file);
        LevelDbRecord r;
        r.playFile = file;
        EXPECT_EQ(r.IsLevel(), isLevel);
    }
}

}  // namespace
