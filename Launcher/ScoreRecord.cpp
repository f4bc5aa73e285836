/*
 * Turns a score record into its 54 bytes in the log and back, and judges raw record bytes. Encode
 * and Decode take the fields in the same order with nothing in between, so a change to one needs
 * the same change in the other. Flaw reads the raw bytes through the header's offsets, which have
 * to follow any such change.
 */
#include "Launcher/ScoreRecord.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>

const char* ScoreRecord::Flaw(std::span<const uint8_t> raw)
{
    if (raw.size() != kSize)
        return "it is not whole";
    // Offsets 49 to 53 are checked; wumpetsSaved, just before them at 48, is a count and may
    // exceed 1.
    const std::span<const uint8_t> flags = raw.subspan(kFlagsOffset, kSize - kFlagsOffset);
    if (std::any_of(flags.begin(), flags.end(), [](uint8_t flag) { return flag > 1; }))
        return "a flag is out of range";
    // Only a won level with a score is logged.
    ByteReader score(raw.subspan(kLevelScoreOffset, 4));
    int32_t levelScore = 0;
    if (!score.I32(levelScore) || levelScore <= 0)
        return "the level score is not above zero";
    return nullptr;
}

bool ScoreRecord::IsSingleLevelPlay() const
{
    // Seven characters decide, whatever the eighth byte holds.
    return std::equal(attemptId.begin(), attemptId.begin() + 7, kSingleLevelAttemptId.begin());
}

std::vector<uint8_t> ScoreRecord::Encode() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    ByteWriter out(bytes);
    for (const RecordId* id : {&recordId, &playerId, &attemptId, &levelId})
        out.Bytes(*id);
    for (int32_t value : {datePlayed, levelScore, timeLimitMs, timeLeftMs})
        out.I32(value);
    for (uint8_t value : {wumpetsSaved, bronzeAward, silverAward, goldAward, greenAward, uploaded})
        out.U8(value);
    return bytes;
}

bool ScoreRecord::Decode(ByteReader& in, ScoreRecord& out)
{
    ScoreRecord r;
    const bool ok = in.Bytes(r.recordId) && in.Bytes(r.playerId) && in.Bytes(r.attemptId) && in.Bytes(r.levelId)
        && in.I32(r.datePlayed) && in.I32(r.levelScore) && in.I32(r.timeLimitMs) && in.I32(r.timeLeftMs)
        && in.U8(r.wumpetsSaved) && in.U8(r.bronzeAward) && in.U8(r.silverAward) && in.U8(r.goldAward)
        && in.U8(r.greenAward) && in.U8(r.uploaded);
    // After a short read the caller's record stays as it was, not half filled.
    if (ok)
        out = r;
    return ok;
}
