/*
 * Decodes a level file's bytes into a header and typed records, field by field through one
 * advancing cursor, so the header has to be read before the first record. ReadRecord takes a type
 * id, checks it against the class registry and has ReadBody choose the field reader for that row's
 * layout. The field readers share small helpers for heads, flags, texts and message tails, and the
 * first read that fails ends the body. A field read at the wrong width or out of order shifts
 * everything after it, including the next type id.
 */
#include "Glowmarsh/level/LevelFileReader.h"

#include <algorithm>
#include <array>

#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

namespace W = LevelFieldWidth;

// A fixed-width text field: its bytes up to the first NUL. A field that holds no NUL
// gives all its bytes and stops there: the text never runs on into the next field.
bool Text(ByteReader& in, size_t width, std::string& out)
{
    // The buffer caps a field at 256 bytes; a wider one returns false before a byte is read, which
    // callers cannot tell from the data ending.
    std::array<uint8_t, 256> field{};
    if (width > field.size() || !in.Bytes(std::span<uint8_t>(field.data(), width)))
        return false;
    // The whole width has been consumed by now, wherever the text ends. A 31-byte field holding
    // "ab", a NUL and 28 leftover bytes gives "ab", and the next read starts after all 31.
    const auto end = std::find(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(width), 0);
    out.assign(field.begin(), end);
    return true;
}

bool Flags(ByteReader& in, std::array<uint8_t, 2>& flags)
{
    return in.U8(flags[0]) && in.U8(flags[1]);
}

bool Head(ByteReader& in, RecordHead& head)
{
    return Text(in, W::kName, head.name) && in.F32(head.x) && in.F32(head.y) && in.F32(head.z)
        && in.F32(head.heading) && in.I32(head.state);
}

bool Head(ByteReader& in, TriggerHead& head)
{
    // The kind byte sits between the name and the position, so reading a trigger through the plain
    // RecordHead overload would put each later field one byte off.
    return Text(in, W::kName, head.name) && in.U8(head.kind) && in.F32(head.x) && in.F32(head.y)
        && in.F32(head.z) && in.F32(head.heading) && in.I32(head.state);
}

bool Volume(ByteReader& in, VolumeBlock& volume)
{
    // The repeat byte between two floats makes this block 25 bytes long in the file, without
    // padding, which is why it is read by field and not copied over the struct.
    return in.F32(volume.sizeX) && in.F32(volume.sizeY) && in.F32(volume.sizeZ) && in.F32(volume.radius)
        && in.F32(volume.timerPeriodMs) && in.U8(volume.repeat) && in.F32(volume.rearmDelayMs);
}

// One flag byte; only a flag of exactly 1 is followed by the message.
bool Tail(ByteReader& in, MessageTail& tail)
{
    if (!in.U8(tail.flag))
        return false;
    // A tail that is off is complete after its flag byte, so this is a success: target, id and
    // text keep their defaults and the next field or record starts right here.
    if (!tail.IsOn())
        return true;
    return Text(in, W::kTarget, tail.target) && in.I32(tail.id) && Text(in, W::kMessageText, tail.text);
}

bool Trigger(int32_t typeId, ByteReader& in, TriggerRecord& r)
{
    // The part common to all triggers. Whatever a type adds follows the message tail, and the type
    // id has to select it because these types share one layout.
    if (!(Head(in, r.head) && Volume(in, r.volume) && Tail(in, r.message)))
        return false;
    if (typeId == LevelTypeIds::kHelpMessageTrigger)
        return Text(in, W::kText, r.helpText) && in.F32(r.showTimeMs);
    if (typeId == LevelTypeIds::kSoundTrigger)
        return Text(in, W::kText, r.soundFile) && in.F32(r.volumeLevel) && in.U8(r.loop) && in.U8(r.noReplay);
    return true;
}

bool LevelExit(ByteReader& in, LevelExitRecord& r)
{
    return Head(in, r.head) && in.F32(r.width) && in.F32(r.height) && in.F32(r.depth);
}

// Keeps the first 64 entries and reads past the rest, so that the record ends where
// the file says; the count is never trusted to size anything.
bool Broadcaster(ByteReader& in, BroadcasterRecord& r)
{
    if (!(Text(in, W::kName, r.name) && in.I32(r.entryCount)))
        return false;
    // A count of zero or less gives a whole record without entries. A huge count cannot loop past
    // the data, as the first entry that runs out ends the read.
    for (int32_t i = 0; i < r.entryCount; ++i) {
        BroadcastEntry entry;
        if (!(Text(in, W::kTarget, entry.target) && in.I32(entry.id) && Text(in, W::kMessageText, entry.text)
                && in.F32(entry.delayMs)))
            return false;
        // entryCount keeps the file's number and can exceed entries.size(): with 70 entries in the
        // file, 70 are read and 64 kept. Code that walks the entries has to go by the vector's
        // size.
        if (r.entries.size() < BroadcasterRecord::kMaxEntries)
            r.entries.push_back(std::move(entry));
    }
    return true;
}

bool CineCamera(ByteReader& in, CineCameraRecord& r)
{
    // There is no head here, just a name and a file, so such a record gives its builder no
    // position, heading or state.
    return Text(in, W::kName, r.name) && Text(in, W::kText, r.cameraFile);
}

bool HeadOnly(ByteReader& in, HeadRecord& r)
{
    return Head(in, r.head);
}

bool Piece(ByteReader& in, PieceRecord& r)
{
    return Head(in, r.head) && in.U8(r.beetleCode) && in.U8(r.variant) && in.U8(r.endCaps);
}

bool Prison(ByteReader& in, PrisonRecord& r)
{
    return Head(in, r.head) && in.U8(r.kindByte) && in.F32(r.countdownMs) && in.U8(r.unusedFlag);
}

bool Bomb(ByteReader& in, BombRecord& r)
{
    return Head(in, r.head) && in.F32(r.blastRadius1) && in.F32(r.blastRadius2) && in.F32(r.fuseTimeMs)
        && in.F32(r.blastResistance) && Tail(in, r.message);
}

bool Crossbow(ByteReader& in, CrossbowRecord& r)
{
    return Head(in, r.head) && in.I32(r.shotCount) && in.F32(r.reloadTimeMs);
}

bool Value(ByteReader& in, ValueRecord& r)
{
    return Head(in, r.head) && in.I32(r.value);
}

bool SwitchMessageFields(ByteReader& in, SwitchMessage& m)
{
    // Unlike in Tail, the target, id and text are in the file whatever the on byte says. Skipping
    // them for a message that is off would lose the place in the record.
    return in.U8(m.on) && Text(in, W::kTarget, m.target) && in.I32(m.id) && Text(in, W::kMessageText, m.text);
}

bool Switch(ByteReader& in, SwitchRecord& r)
{
    return Head(in, r.head) && in.U8(r.mode) && in.U8(r.style) && SwitchMessageFields(in, r.first)
        && SwitchMessageFields(in, r.second) && Text(in, W::kText, r.prompt);
}

bool JumpRound(ByteReader& in, JumpRoundRecord& r)
{
    // The file stores limitB ahead of limitA. Reading them the other way round would still succeed
    // and silently exchange the two values.
    return Head(in, r.head) && in.F32(r.loweringSpeed) && in.F32(r.raisingSpeed) && in.F32(r.limitB)
        && in.F32(r.limitA);
}

bool JumpSquare(ByteReader& in, JumpSquareRecord& r)
{
    return Head(in, r.head) && in.F32(r.amplitude) && in.F32(r.cycleDivisor) && in.F32(r.startPhase);
}

bool JumpRectangle(ByteReader& in, JumpRectangleRecord& r)
{
    return Head(in, r.head) && in.U8(r.moveMode) && in.F32(r.travelDistance) && in.F32(r.speed)
        && in.F32(r.startOffset);
}

bool JumpFan(ByteReader& in, JumpFanRecord& r)
{
    if (!(Head(in, r.head) && in.F32(r.spinPeriod)))
        return false;
    // These values are read to move the cursor past them; without that, the next type id would be
    // taken from the middle of this record.
    for (float& value : r.unused)
        if (!in.F32(value))
            return false;
    return true;
}

bool Fire(ByteReader& in, FireRecord& r)
{
    if (!(Head(in, r.head) && Flags(in, r.flags) && in.U8(r.endCaps)))
        return false;
    // The three floats of one burner stand together, followed by the next burner's. The size of
    // the burners array decides how many bytes are read, so it is part of the file format.
    for (Burner& burner : r.burners)
        if (!(in.F32(burner.burnTimeMs) && in.F32(burner.intervalMs) && in.F32(burner.phase)))
            return false;
    return Tail(in, r.message);
}

bool RockDodge(ByteReader& in, RockDodgeRecord& r)
{
    return Head(in, r.head) && in.I32(r.pieceCount) && in.F32(r.rockIntervalMs) && in.F32(r.dropHeight)
        && Tail(in, r.message);
}

bool RockStomp(ByteReader& in, RockStompRecord& r)
{
    return Head(in, r.head) && Flags(in, r.flags) && in.U8(r.endCaps) && in.F32(r.cycleTimes[0])
        && in.F32(r.cycleTimes[1]) && in.F32(r.cycleTimes[2]) && Tail(in, r.message);
}

bool Spikes(ByteReader& in, SpikesRecord& r)
{
    return Head(in, r.head) && Flags(in, r.flags) && in.U8(r.endCaps) && in.F32(r.spinSpeed);
}

bool HoverFire(ByteReader& in, HoverFireRecord& r)
{
    // The same three values, in the same order, as one burner of a fire record, but with no flags,
    // end caps or message around them.
    return Head(in, r.head) && in.F32(r.burnTimeMs) && in.F32(r.intervalMs) && in.F32(r.phase);
}

bool Hover(ByteReader& in, HoverRecord& r)
{
    return Head(in, r.head) && in.F32(r.parameter);
}

bool PuzzleFields(int32_t typeId, ByteReader& in, PuzzleRecord& r)
{
    switch (typeId) {
    case LevelTypeIds::kHammerPuzzle:
        return in.F32(r.swingFactors[0]) && in.F32(r.swingFactors[1]) && in.F32(r.swingFactors[2]);
    case LevelTypeIds::kMovePuzzle:
        return Text(in, W::kText, r.pictureFile);
    case LevelTypeIds::kSequenceGame:
        return in.U8(r.sequenceMode) && Text(in, W::kText, r.sequenceFile) && in.I32(r.timeLimitSeconds);
    }
    return true;  // the brick breakdown and the pairing game have no fields of their own
}

bool Puzzle(int32_t typeId, ByteReader& in, PuzzleRecord& r)
{
    // A puzzle type's own fields come before the message tail, whereas a trigger's come after it,
    // so PuzzleFields cannot move to the end of this chain.
    return Head(in, r.head) && Flags(in, r.flags) && in.U8(r.endCaps) && in.U8(r.puzzleLevel)
        && PuzzleFields(typeId, in, r) && Tail(in, r.message);
}

bool BatAttack(ByteReader& in, BatAttackRecord& r)
{
    if (!(Head(in, r.head) && in.U8(r.unusedByte) && in.I32(r.unusedValue)))
        return false;
    // The number of points is fixed by the array in the record and not stored in the file;
    // resizing it would misplace the message tail.
    for (BatPoint& point : r.points)
        if (!(in.F32(point.x) && in.F32(point.y) && in.F32(point.z)))
            return false;
    return Tail(in, r.message);
}

bool RotatingWalkway(ByteReader& in, RotatingWalkwayRecord& r)
{
    // Bytes takes as many bytes as unused holds, so that member's size has to match the file even
    // though its content goes unread here.
    return Head(in, r.head) && Flags(in, r.flags) && in.U8(r.endCaps) && in.Bytes(r.unused) && Tail(in, r.message);
}

bool HelpKiosk(ByteReader& in, HelpKioskRecord& r)
{
    return Head(in, r.head) && in.I32(r.helpIndex) && Text(in, W::kText, r.unusedText);
}

bool Rock(ByteReader& in, RockRecord& r)
{
    return Head(in, r.head) && Text(in, W::kText, r.modelFile) && in.I32(r.variant) && Flags(in, r.flags);
}

// The state comes last, after two values no class uses.
bool SpikeProp(ByteReader& in, SpikePropRecord& r)
{
    // The head is spelled out because Head would take the first unused word for the state.
    return Text(in, W::kName, r.head.name) && in.F32(r.head.x) && in.F32(r.head.y) && in.F32(r.head.z)
        && in.F32(r.head.heading) && in.U32(r.unused[0]) && in.U32(r.unused[1]) && in.I32(r.head.state);
}

// Builds the body with its defaults, reads into it and stores it, short or whole.
template <typename Body, typename ReadFields>
bool ReadInto(LevelRecordBody& body, ReadFields read)
{
    Body fields;
    const bool whole = read(fields);
    // Stored even when short, so the variant holds this layout's struct either way and nothing of
    // an earlier record's body remains in it.
    body = std::move(fields);
    return whole;
}

}  // namespace

bool LevelFileReader::ReadBody(int32_t typeId, ByteReader& in, LevelRecordBody& body)
{
    // ReadRecord has already checked the id; the row is fetched again for its layout.
    const LevelClass* type = LevelClassRegistry::FindFileType(typeId);
    if (!type)
        return false;
    // Types with the same layout share a case, and the id goes on only to triggers and puzzles,
    // whose fields vary by type. Each case has to store the struct that LayoutOf ties to its
    // layout: a builder fetches its body with get_if and makes no object when the variant holds
    // another one.
    switch (type->layout) {
    case RecordLayout::Trigger:
        return ReadInto<TriggerRecord>(body, [&](TriggerRecord& r) { return Trigger(typeId, in, r); });
    case RecordLayout::LevelExit:
        return ReadInto<LevelExitRecord>(body, [&](LevelExitRecord& r) { return LevelExit(in, r); });
    case RecordLayout::Broadcaster:
        return ReadInto<BroadcasterRecord>(body, [&](BroadcasterRecord& r) { return Broadcaster(in, r); });
    case RecordLayout::CineCamera:
        return ReadInto<CineCameraRecord>(body, [&](CineCameraRecord& r) { return CineCamera(in, r); });
    case RecordLayout::HeadOnly:
        return ReadInto<HeadRecord>(body, [&](HeadRecord& r) { return HeadOnly(in, r); });
    case RecordLayout::Piece:
        return ReadInto<PieceRecord>(body, [&](PieceRecord& r) { return Piece(in, r); });
    case RecordLayout::Prison:
        return ReadInto<PrisonRecord>(body, [&](PrisonRecord& r) { return Prison(in, r); });
    case RecordLayout::Bomb:
        return ReadInto<BombRecord>(body, [&](BombRecord& r) { return Bomb(in, r); });
    case RecordLayout::Crossbow:
        return ReadInto<CrossbowRecord>(body, [&](CrossbowRecord& r) { return Crossbow(in, r); });
    case RecordLayout::Value:
        return ReadInto<ValueRecord>(body, [&](ValueRecord& r) { return Value(in, r); });
    case RecordLayout::Switch:
        return ReadInto<SwitchRecord>(body, [&](SwitchRecord& r) { return Switch(in, r); });
    case RecordLayout::JumpRound:
        return ReadInto<JumpRoundRecord>(body, [&](JumpRoundRecord& r) { return JumpRound(in, r); });
    case RecordLayout::JumpSquare:
        return ReadInto<JumpSquareRecord>(body, [&](JumpSquareRecord& r) { return JumpSquare(in, r); });
    case RecordLayout::JumpRectangle:
        return ReadInto<JumpRectangleRecord>(body, [&](JumpRectangleRecord& r) { return JumpRectangle(in, r); });
    case RecordLayout::JumpFan:
        return ReadInto<JumpFanRecord>(body, [&](JumpFanRecord& r) { return JumpFan(in, r); });
    case RecordLayout::Fire:
        return ReadInto<FireRecord>(body, [&](FireRecord& r) { return Fire(in, r); });
    case RecordLayout::RockDodge:
        return ReadInto<RockDodgeRecord>(body, [&](RockDodgeRecord& r) { return RockDodge(in, r); });
    case RecordLayout::RockStomp:
        return ReadInto<RockStompRecord>(body, [&](RockStompRecord& r) { return RockStomp(in, r); });
    case RecordLayout::Spikes:
        return ReadInto<SpikesRecord>(body, [&](SpikesRecord& r) { return Spikes(in, r); });
    case RecordLayout::HoverFire:
        return ReadInto<HoverFireRecord>(body, [&](HoverFireRecord& r) { return HoverFire(in, r); });
    case RecordLayout::Hover:
        return ReadInto<HoverRecord>(body, [&](HoverRecord& r) { return Hover(in, r); });
    case RecordLayout::Puzzle:
        return ReadInto<PuzzleRecord>(body, [&](PuzzleRecord& r) { return Puzzle(typeId, in, r); });
    case RecordLayout::BatAttack:
        return ReadInto<BatAttackRecord>(body, [&](BatAttackRecord& r) { return BatAttack(in, r); });
    case RecordLayout::RotatingWalkway:
        return ReadInto<RotatingWalkwayRecord>(body, [&](RotatingWalkwayRecord& r) { return RotatingWalkway(in, r); });
    case RecordLayout::HelpKiosk:
        return ReadInto<HelpKioskRecord>(body, [&](HelpKioskRecord& r) { return HelpKiosk(in, r); });
    case RecordLayout::Rock:
        return ReadInto<RockRecord>(body, [&](RockRecord& r) { return Rock(in, r); });
    case RecordLayout::SpikeProp:
        return ReadInto<SpikePropRecord>(body, [&](SpikePropRecord& r) { return SpikeProp(in, r); });
    case RecordLayout::None:
        return false;  // FindFileType gives no such row
    }
    // A layout added to the enum without a case above ends up here, and ReadRecord then reports
    // its records as CutShort with the body left as it was.
    return false;
}

bool LevelFileReader::ReadHeader(LevelHeader& h)
{
    namespace W = LevelFieldWidth;
    if (!(m_in.I32(h.firstWord) && Text(m_in, W::kText, h.name) && m_in.I32(h.levelTimeSeconds)
            && m_in.I32(h.bonusTimeSeconds) && m_in.I32(h.wumpetsToFree)))
        return false;
    // Each objective has its text field in the file whether shown or not, so the text is read
    // regardless of the shown byte.
    for (LevelHeader::ObjectiveLine& line : h.objectives)
        if (!(m_in.U8(line.shown) && Text(m_in, W::kText, line.text)))
            return false;
    if (!m_in.U8(h.lives))
        return false;
    for (uint8_t& count : h.powerUpCounts)
        if (!m_in.U8(count))
            return false;
    // The unused texts and flag are read because the difficulty and the object count lie behind
    // them. 256 is the widest field Text accepts. The object count is handed on as read, leaving
    // its range to the caller.
    return Text(m_in, 256, h.unusedText) && m_in.U8(h.unusedFlag) && Text(m_in, 31, h.unusedText2)
        && m_in.U8(h.difficulty) && m_in.I32(h.objectCount);
}

LevelFileReader::Result LevelFileReader::ReadRecord(LevelRecord& record)
{
    // A type id needs four bytes, so a clean end and a remainder of one to three bytes give the
    // same result.
    if (!m_in.I32(record.typeId))
        return Result::EndOfData;
    // Checked before any body byte is read. Without a layout the body's length is unknown, so
    // there is no way to find the record after it. The body member still holds what it had before
    // the call.
    if (!LevelClassRegistry::FindFileType(record.typeId))
        return Result::UnknownType;
    return ReadBody(record.typeId, m_in, record.body) ? Result::Record : Result::CutShort;
}
