/*
 * Keeps a claim on disk as one fixed-size record; Write and Read go through the same fields in the
 * same order, so they must change together.
 */
#include "Launcher/SessionClaim.h"

#include "Handover/FixedText.h"
#include "Launcher/PlayerRecord.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"
#include "Platform/GameFile.h"

#include <vector>

namespace {

// The width follows the player record's path field, so changing it there changes kSize, and Read
// then refuses claims written with the old size.
constexpr size_t kPathField = PlayerRecord::Place(PlayerRecord::Field::MissionPath).size;
constexpr size_t kSize = 8 + 8 + 8 + 4 + kPathField;

bool KnownMode(int32_t mode)
{
    return mode == static_cast<int32_t>(PlayMode::Mission) || mode == static_cast<int32_t>(PlayMode::SingleLevel) ||
           mode == static_cast<int32_t>(PlayMode::Credits);
}

}  // namespace

bool SessionClaim::Write() const
{
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(playerId);
    out.Bytes(attemptId);
    out.Bytes(levelId);
    out.I32(static_cast<int32_t>(mode));
    WriteFixedText(out, missionPath, kPathField);
    return ReplaceGameFile(kFile, bytes);
}

std::optional<SessionClaim> SessionClaim::Read()
{
    std::vector<uint8_t> bytes;
    // The exact size is required, so a truncated or longer file is refused before any field is
    // read.
    if (!ReadGameFile(kFile, bytes) || bytes.size() != kSize)
        return std::nullopt;
    ByteReader in(bytes);
    SessionClaim claim;
    int32_t mode = 0;
    const bool ok = in.Bytes(claim.playerId) && in.Bytes(claim.attemptId) && in.Bytes(claim.levelId) && in.I32(mode) &&
                    ReadFixedText(in, kPathField, claim.missionPath);
    // The mode is checked as a plain integer, so no unknown number from the file becomes a
    // PlayMode.
    if (!ok || !KnownMode(mode))
        return std::nullopt;
    claim.mode = static_cast<PlayMode>(mode);
    return claim;
}

void SessionClaim::Remove()
{
    RemoveGameFile(kFile);
}
