#pragma once
#include "Launcher/HighScoreAddresses.h"
#include "Launcher/RecordFile.h"
#include "Launcher/ScoreRecord.h"

#include <string>
#include <string_view>
#include <vector>

class ScoreStore;
class WriteGate;

// One press of the high-score button for a registered player: the player's score
// records the service has not confirmed, sent ten to a request, and what each answer
// confirms. It only plans and reads answers; its driver makes the requests, pauses
// between them and draws the progress window.
//
// The progress bar runs from 0 to the number of records and starts at 1; a batch of
// ten taken while more than ten remain steps it by 10, the last batch by its size − 1,
// so it ends at the number of records. The caption after each batch shows the share
// sent so far.
class ScoreUpload final {
public:
    static constexpr size_t kBatchSize = 10;

    // What one answer did.
    struct BatchOutcome {
        std::vector<RecordId> confirmed;  // records of the batch the service named
        int barStep = 0;
        int percent = 0;  // sent so far × 100 / all, rounded down
    };

    // The player's records not yet confirmed, in logged order.
    static std::vector<PendingUpload> Gather(const std::vector<ScoreRecord>& scores, const RecordId& playerId);

    ScoreUpload(std::string base, std::string webId, std::vector<PendingUpload> pending);

    size_t Total() const { return m_pending.size(); }
    size_t Sent() const { return m_sent; }
    bool Done() const { return m_sent >= m_pending.size(); }
    // Records were sent and every answer confirmed none of them: the upload came to nothing.
    bool NothingAccepted() const { return Done() && !m_pending.empty() && m_confirmed == 0; }
    // The next batch's records and its request.
    std::vector<PendingUpload> NextBatch() const;
    std::string NextRequest() const;
    // Reads the answer to the request of NextBatch and moves on to the next batch. Only
    // records of that batch are confirmed: a group naming any other record (another
    // player's, one never sent, garbage) confirms nothing.
    BatchOutcome OnAnswer(std::string_view answerLine);
    // The player's page on the service, opened when the press is over.
    std::string PlayerPage() const;

    // "Uploading High Scores...  (43%)".
    static std::string Caption(int percent);
    // Sets the uploaded flag of the first record of each id in the log, `gate` asked right
    // before each mark. Ok, or the first failure (the ids before it are marked).
    static StoreStatus MarkConfirmed(const ScoreStore& store, const std::vector<RecordId>& ids, WriteGate& gate);

private:
    std::string m_base;
    std::string m_webId;
    std::vector<PendingUpload> m_pending;
    size_t m_sent = 0;
    size_t m_confirmed = 0;  // records the answers so far have confirmed
};
