/*
 * Converts a level result to and from four consecutive integers and moves it through one file.
 * Encode and Parse must keep the same field order, as nothing in the bytes names a field.
 */
#include "Handover/SessionResult.h"

#include "Platform/GameFile.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

bool SessionResult::Parse(std::span<const uint8_t> bytes, SessionResult& out)
{
    ByteReader in(bytes);
    SessionResult result;
    if (!(in.I32(result.levelScore) && in.I32(result.timeLimitMs) && in.I32(result.timeLeftMs)
          && in.I32(result.wumpetsSaved)))
        return false;
    // Assigned only after all four reads succeed, so a failed parse leaves the caller's value
    // untouched.
    out = result;
    return true;
}

std::vector<uint8_t> SessionResult::Encode() const
{
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    for (int32_t value : {levelScore, timeLimitMs, timeLeftMs, wumpetsSaved})
        out.I32(value);
    return bytes;
}

bool SessionResult::Write() const
{
    return ReplaceGameFile(kFile, Encode());
}

SessionResult::ReadStatus SessionResult::Read(SessionResult& out)
{
    std::vector<uint8_t> bytes;
    // The existence test runs after the failed read, so a file appearing between the two calls
    // counts as Unreadable, not Missing.
    if (!ReadGameFile(kFile, bytes))
        return GameFileExists(kFile) ? ReadStatus::Unreadable : ReadStatus::Missing;
    return Parse(bytes, out) ? ReadStatus::Ok : ReadStatus::Incomplete;
}
