/*
 * Prepares the upload of a player's unsent scores in batches and marks in the log those the
 * service confirms. Gather picks the scores; then NextRequest and OnAnswer take turns. Both work
 * out the current batch from m_sent, which only OnAnswer moves on, so it must be called once for
 * each request answered. MarkConfirmed takes confirmed ids and sets their flags in the log.
 */
#include "Launcher/ScoreUpload.h"

#include "Launcher/ScoreStore.h"
#include "Launcher/ServiceAnswer.h"
#include "Launcher/WriteGate.h"

#include <algorithm>

std::vector<PendingUpload> ScoreUpload::Gather(const std::vector<ScoreRecord>& scores, const RecordId& playerId)
{
    std::vector<PendingUpload> pending;
    for (const ScoreRecord& s : scores) {
        if (s.playerId != playerId || s.uploaded != 0)
            continue;
        // In 64 bits, so a damaged record cannot overflow; the service takes 32.
        const int64_t seconds = (int64_t{s.timeLimitMs} - s.timeLeftMs) / 1000 + 1;
        pending.push_back({s.recordId, s.levelId, s.levelScore,
                           static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX))});
    }
    return pending;
}

ScoreUpload::ScoreUpload(std::string base, std::string webId, std::vector<PendingUpload> pending)
    : m_base(std::move(base)), m_webId(std::move(webId)), m_pending(std::move(pending))
{
}

std::vector<PendingUpload> ScoreUpload::NextBatch() const
{
    const size_t left = m_pending.size() - std::min(m_sent, m_pending.size());
    const size_t size = std::min(left, kBatchSize);
    const auto first = m_pending.begin() + static_cast<std::ptrdiff_t>(m_sent);
    return std::vector<PendingUpload>(first, first + static_cast<std::ptrdiff_t>(size));
}

std::string ScoreUpload::NextRequest() const
{
    return high_score_addresses::Submission(m_base, m_webId, NextBatch());
}

ScoreUpload::BatchOutcome ScoreUpload::OnAnswer(std::string_view answerLine)
{
    const std::vector<PendingUpload> batch = NextBatch();
    BatchOutcome outcome;
    // With no scores at all this return also keeps the percentage below from dividing by zero.
    if (batch.empty())
        return outcome;
    // The answer may name a record twice or one that was not in this batch; both are passed over,
    // so each confirmed id was just sent and is listed once.
    for (const RecordId& id : service_answer::NamedRecords(answerLine)) {
        const bool inBatch =
            std::any_of(batch.begin(), batch.end(), [&id](const PendingUpload& p) { return p.recordId == id; });
        const bool already = std::find(outcome.confirmed.begin(), outcome.confirmed.end(), id) != outcome.confirmed.end();
        if (inBatch && !already)
            outcome.confirmed.push_back(id);
    }
    const size_t left = m_pending.size() - m_sent;
    // The last batch steps one less than what is left, so the steps of a whole upload add up to
    // the number of scores minus one; a single score gives 0.
    outcome.barStep = left > kBatchSize ? static_cast<int>(kBatchSize) : static_cast<int>(left) - 1;
    // The whole batch is passed, confirmed or not. A score left unconfirmed is not asked for again
    // in this run, but its flag stays 0 and a later Gather finds it.
    m_sent += batch.size();
    m_confirmed += outcome.confirmed.size();
    // Progress counts scores sent, not confirmed, and is cut to a whole number: 20 of 30 gives 66.
    outcome.percent = static_cast<int>(m_sent * 100 / m_pending.size());
    return outcome;
}

std::string ScoreUpload::PlayerPage() const
{
    return high_score_addresses::PlayerPage(m_base, m_webId);
}

std::string ScoreUpload::Caption(int percent)
{
    return "Uploading High Scores...  (" + std::to_string(percent) + "%)";
}

StoreStatus ScoreUpload::MarkConfirmed(const ScoreStore& store, const std::vector<RecordId>& ids, WriteGate& gate)
{
    if (ids.empty())
        return StoreStatus::Ok;
    std::vector<ScoreRecord> scores;
    const StoreStatus loaded = store.Load(scores);
    // A truncated log will do, as its whole records keep their places.
    if (loaded != StoreStatus::Ok && loaded != StoreStatus::Truncated)
        return loaded;
    for (const RecordId& id : ids) {
        const auto found = std::find_if(scores.begin(), scores.end(), [&id](const ScoreRecord& s) { return s.recordId == id; });
        if (found == scores.end())
            continue;
        // Asked anew before each mark, since the hold may go between two of them. Flags set before
        // that stay set.
        if (!gate.MayWrite())
            return StoreStatus::HoldLost;
        const StoreStatus marked = store.MarkUploaded(static_cast<size_t>(found - scores.begin()));
        if (marked != StoreStatus::Ok)
            return marked;
    }
    return StoreStatus::Ok;
}
