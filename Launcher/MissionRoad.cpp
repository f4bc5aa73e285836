/*
 * Works out which game to start for a mission record and which record follows it. The caller
 * supplies the player, the scores and a loaded database, and no state is kept between calls.
 * MissionRequest chooses between the record's own numbers and the sums from RunTotal and
 * SummedThresholds; NextLevelId finds its place through RecordIndexOf.
 */
#include "Launcher/MissionRoad.h"

#include "Base/AsciiCase.h"
#include "Handover/FixedText.h"

#include <algorithm>
#include <limits>

namespace mission_road {

namespace {

SessionRequest RequestWith(std::string sessionFile, int32_t carriedPoints, const AwardThresholds& thresholds)
{
    SessionRequest request;
    request.sessionFile = std::move(sessionFile);
    request.carriedPoints = carriedPoints;
    request.bronzeScore = thresholds.bronze;
    request.silverScore = thresholds.silver;
    request.goldScore = thresholds.gold;
    request.greenScore = thresholds.green;
    return request;
}

}  // namespace

size_t RecordIndexOf(const MissionDatabase& database, const RecordId& levelId)
{
    const std::vector<LevelDbRecord>& records = database.Records();
    // Walking from the back makes the last duplicate win. Testing before the decrement keeps the
    // unsigned index from wrapping, and an empty list falls through to 0.
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].levelId == levelId)
            return i;
    return 0;
}

bool PlaysMissionComplete(std::string_view playFile)
{
    return EqualsIgnoreCase(playFile, "MissComp.map");
}

SessionRequest MissionRequest(const LevelDbRecord& record, const MissionDatabase& database,
                              const PlayerRecord& player, const std::vector<ScoreRecord>& scores)
{
    // This screen takes its points from the score records of the current attempt, not from
    // player.missionScore, so other attempts do not count.
    if (PlaysMissionComplete(record.playFile))
        return RequestWith(record.playFile, RunTotal(scores, player.attemptId), SummedThresholds(database));
    return RequestWith(record.playFile, player.missionScore, record.thresholds);
}

SessionRequest SingleLevelRequest(const LevelDbRecord& record)
{
    return RequestWith(record.playFile, 0, record.thresholds);
}

SessionRequest CreditsRequest()
{
    return RequestWith(kCreditsFile, 0, AwardThresholds{});
}

int32_t RunTotal(const std::vector<ScoreRecord>& scores, const RecordId& attemptId)
{
    int32_t total = 0;
    for (const ScoreRecord& score : scores)
        if (score.attemptId == attemptId)
            total = AddClamped(total, score.levelScore);
    return total;
}

AwardThresholds SummedThresholds(const MissionDatabase& database)
{
    AwardThresholds sum;
    for (const LevelDbRecord& record : database.Records()) {
        // Other records have threshold fields too, which must not raise the scores needed for the
        // mission medal.
        if (!record.IsLevel())
            continue;
        sum.bronze = AddClamped(sum.bronze, record.thresholds.bronze);
        sum.silver = AddClamped(sum.silver, record.thresholds.silver);
        sum.gold = AddClamped(sum.gold, record.thresholds.gold);
        sum.green = AddClamped(sum.green, record.thresholds.green);
    }
    return sum;
}

RecordId NextLevelId(const MissionDatabase& database, const RecordId& current)
{
    // An id the database lacks counts as index 0, so the answer is then the record at index 1.
    // With three records, the id at index 2 gives next = 3, which is past the end and means the
    // mission is complete.
    const size_t next = RecordIndexOf(database, current) + 1;
    return next < database.Records().size() ? database.Records()[next].levelId : kMissionCompleteLevelId;
}

std::optional<std::string> TutorialPath(std::string_view missionPath)
{
    std::string twin(missionPath);
    if (!EndsWithIgnoreCase(twin, ".ldbt"))
        twin += 't';
    // Tested after the letter is added, since that one character can make the path too long.
    if (!FitsFixedText(twin, PlayerRecord::Place(PlayerRecord::Field::MissionPath).size))
        return std::nullopt;
    return twin;
}

int32_t AddClamped(int32_t a, int32_t b)
{
    // Two int32 values cannot overflow in 64 bits, so the clamp sees the true sum: 2147483647 + 1
    // stays 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace mission_road
