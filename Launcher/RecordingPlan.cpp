#include "Launcher/RecordingPlan.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>

namespace {

constexpr uint8_t kMagic[] = {'G', 'M', 'R', 'J', 1};

enum Flag : uint8_t {
    kRemovesResult = 1,
    kMovesPlayer = 2,
    kLogsScore = 4,
    kKnownFlags = 7,
};

}  // namespace

RecordId RecordingPlan::ScoreRecordId() const
{
    RecordId id{};
    std::copy_n(score.begin(), id.size(), id.begin());
    return id;
}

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
                                (logsScore ? kLogsScore : 0)));
    out.Bytes(playerId);
    out.Bytes(attemptId);
    out.Bytes(levelId);
    out.Bytes(before);
    out.Bytes(after);
    out.Bytes(score);
    out.U32(static_cast<uint32_t>(logLengthBefore));
    out.U32(static_cast<uint32_t>(logLengthBefore >> 32));
    // Last, whatever its length: a result is compared whole, never cut.
    out.U32(static_cast<uint32_t>(result.size()));
    out.Bytes(result);
    return bytes;
}

std::optional<RecordingPlan> RecordingPlan::Decode(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    std::array<uint8_t, sizeof kMagic> magic{};
    RecordingPlan plan;
    uint8_t flags = 0;
    uint32_t lengthLow = 0;
    uint32_t lengthHigh = 0;
    uint32_t resultSize = 0;
    const bool read = in.Bytes(magic) && in.U8(flags) && in.Bytes(plan.playerId) && in.Bytes(plan.attemptId) &&
                      in.Bytes(plan.levelId) && in.Bytes(plan.before) && in.Bytes(plan.after) &&
                      in.Bytes(plan.score) && in.U32(lengthLow) && in.U32(lengthHigh) && in.U32(resultSize);
    // The result's length is checked against the bytes left before anything is sized.
    if (!read || in.Remaining() != resultSize || !std::ranges::equal(magic, kMagic) || (flags & ~kKnownFlags) != 0)
        return std::nullopt;
    plan.result.resize(resultSize);
    in.Bytes(plan.result);
    plan.removesResult = flags & kRemovesResult;
    plan.movesPlayer = flags & kMovesPlayer;
    plan.logsScore = flags & kLogsScore;
    plan.logLengthBefore = (static_cast<uint64_t>(lengthHigh) << 32) | lengthLow;
    return plan;
}
