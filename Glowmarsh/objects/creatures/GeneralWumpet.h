#pragma once
#include "Glowmarsh/objects/creatures/Creature.h"

// The General (level type 952, always named "GeneralWumpet"): a story character who
// waves in place from Load on, drawn white. His mouth moves with every gesture but the
// wave; he has no clear for his spare flag.
class GeneralWumpet final : public Creature {
public:
    static constexpr int32_t kOnState = 20030;
    static constexpr int32_t kOffState = 20031;

    GeneralWumpet();
    // Plays gesture 1-48; only the wave has a model.
    bool PlayGestureWithPhn(int8_t gesture) { return PlayGestureId(gesture); }
};
