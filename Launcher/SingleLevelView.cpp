/*
 * Fills the page's texts and the unlocked flag from one level record and the score log; without
 * such a level the defaults stay.
 */
#include "Launcher/SingleLevelView.h"

#include "Launcher/ScoreStore.h"

SingleLevelView SingleLevelView::For(const MissionDatabase& database, size_t levelIndex,
                                     const std::optional<RecordId>& playerId,
                                     const std::vector<ScoreRecord>& scores)
{
    SingleLevelView view;
    const LevelDbRecord* level = database.Level(levelIndex);
    if (!level)
        return view;
    view.found = true;
    view.levelId = level->levelId;
    view.description = level->description;
    view.timeText = FormatLevelTime(level->levelTimeSec);
    // This order fixes the indexes of awardTexts; a threshold of 0 becomes "0", which ShowsAward
    // hides.
    const int32_t awards[4] = {level->thresholds.bronze, level->thresholds.silver, level->thresholds.gold,
                               level->thresholds.green};
    for (size_t i = 0; i < 4; ++i)
        view.awardTexts[i] = std::to_string(awards[i]);
    // With no player the level stays locked, and the optional is not dereferenced.
    view.unlocked = playerId && ScoreStore::UnlocksSingleLevel(scores, *playerId, level->levelId);
    return view;
}
