/*
 * Turns a head record and the level header into a ready hero, which the caller then owns. The
 * order matters: identity and header values go in first, then Load takes the resources, and the
 * record's placement comes last.
 */
#include "Glowmarsh/objects/player/HeroBuilder.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/level/RecordTime.h"
#include "Glowmarsh/objects/player/Hero.h"

std::unique_ptr<GameObject> BuildHero(const HeadRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    const LevelHeader& level = context.level;
    auto hero = std::make_unique<Hero>();
    // Decided before Load, which leaves out the HUD and radar in credits mode. The test uses the
    // record's name, as the hero's own name is fixed just below.
    if (head.name == Hero::kCreditsRecordName)
        hero->SetCreditsMode();
    hero->SetName(Hero::kName);
    hero->SetDifficulty(static_cast<int8_t>(level.difficulty));
    hero->SetManager(context.manager);
    hero->SetState(HeroState::Normal, context.services);
    hero->SetHealth(100, context.services);
    // The header's bytes arrive as unsigned values; the setters clamp what they keep.
    const auto count = [](uint8_t value) { return static_cast<int8_t>(value > 127 ? 127 : value); };
    // A header byte of 200 is kept as 127; a plain cast to int8_t would make it negative.
    hero->SetLives(count(level.lives));
    hero->SetPowerUpCount(1, count(level.powerUpCounts[0]));
    hero->SetPowerUpCount(2, count(level.powerUpCounts[1]));
    hero->SetPowerUpCount(3, count(level.powerUpCounts[2]));
    hero->SetPowerUpCount(4, 0);
    // Each limit with the loader's four seconds of lead-in.
    hero->SetTimeLimit(RecordSecondsToMs(int64_t{level.levelTimeSeconds} + 4));
    hero->SetBonusTimeLimit(RecordSecondsToMs(int64_t{level.bonusTimeSeconds} + 4));
    hero->Load(context.services);
    PlaceFromRecord(*hero, head, context);
    return hero;
}
