#include "Launcher/RecordingPlan.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>

namespace {

// The last byte is the layout's version: 2 added the checksum and the written flag.
constexpr uint8_t kMagic[] = {'G', 'M', 'R', 'J', 2};

enum Flag : uint8_t {
    kRemovesResult = 1,
    kMovesPlayer = 2,
    kLogsScore = 4,
    kWritten = 8,
    kKnownFlags = 15,
};

constexpr size_t kChecksumSize = 8;

// FNV-1a over the journal's bytes: a torn write or a flipped bit changes it. The journal
// guards against damage, not against a forger, so no cryptographic hash is needed.
uint64_t Checksum(std::span<const uint8_t> bytes)
{
    uint64_t sum = 0xcbf29ce484222325ull;
    for (const uint8_t byte : bytes)
        sum = (sum ^ byte) * 0x100000001b3ull;
    return sum;
}

void WriteU64(ByteWriter& out, uint64_t value)
{
    out.U32(static_cast<uint32_t>(value));
    out.U32(static_cast<uint32_t>(value >> 32));
}

bool ReadU64(ByteReader& in, uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!in.U32(low) || !in.U32(high))
        return false;
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

}  // namespace

RecordingPlan::Progress RecordingPlan::ProgressOf(const PlayerRecord& player)
{
    const std::vector<uint8_t> bytes = player.Encode();
    Progress progress{};
    std::copy_n(bytes.begin() + kProgressOffset, kProgressSize, progress.begin());
    return progress;
}

std::vector<uint8_t> RecordingPlan::Encode() const
{
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(kMagic);
    out.U8(static_cast<uint8_t>((removesResult ? kRemovesResult : 0) | (movesPlayer ? kMovesPlayer : 0) |
                                (logsScore ? kLogsScore : 0) | (written ? kWritten : 0)));
    out.Bytes(playerId);
    out.Bytes(attemptId);
    out.Bytes(levelId);
    out.Bytes(before);
    out.Bytes(after);
    out.Bytes(score);
    WriteU64(out, logLengthBefore);
    // Whatever its length: a result is compared whole, never cut.
    out.U32(static_cast<uint32_t>(result.size()));
    out.Bytes(result);
    return Seal(bytes);
}

std::vector<uint8_t> RecordingPlan::Seal(std::span<const uint8_t> body)
{
    std::vector<uint8_t> bytes(body.begin(), body.end());
    ByteWriter out(bytes);
    WriteU64(out, Checksum(body));
    return bytes;
}

std::optional<RecordingPlan> RecordingPlan::Decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kChecksumSize)
        return std::nullopt;
    const std::span<const uint8_t> body = bytes.first(bytes.size() - kChecksumSize);
    ByteReader tail(bytes.last(kChecksumSize));
    uint64_t checksum = 0;
    if (!ReadU64(tail, checksum) || checksum != Checksum(body))
        return std::nullopt;
    ByteReader in(body);
    std::array<uint8_t, sizeof kMagic> magic{};
    RecordingPlan plan;
    uint8_t flags = 0;
    uint32_t resultSize = 0;
    const bool read = in.Bytes(magic) && in.U8(flags) && in.Bytes(plan.playerId) && in.Bytes(plan.attemptId) &&
                      in.Bytes(plan.levelId) && in.Bytes(plan.before) && in.Bytes(plan.after) &&
                      in.Bytes(plan.score) && ReadU64(in, plan.logLengthBefore) && in.U32(resultSize);
    // The result's length is checked against the bytes left before anything is sized.
    if (!read || in.Remaining() != resultSize || !std::ranges::equal(magic, kMagic) || (flags & ~kKnownFlags) != 0)
        return std::nullopt;
    plan.result.resize(resultSize);
    in.Bytes(plan.result);
    plan.removesResult = flags & kRemovesResult;
    plan.movesPlayer = flags & kMovesPlayer;
    plan.logsScore = flags & kLogsScore;
    plan.written = flags & kWritten;
    if (!plan.WritesSomething())
        return std::nullopt;
    return plan;
}
