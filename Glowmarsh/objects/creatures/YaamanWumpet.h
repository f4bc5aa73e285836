#pragma once
#include "Glowmarsh/objects/creatures/Creature.h"

// The Yaaman (level type 954, always named "YaamanWumpet"): waves in place from Load
// on, in the object's colour, with a second model of glasses drawn over him on the
// shadow pass. He breathes deeply between gestures; his wave says its words once and
// then keeps looping them.
class YaamanWumpet final : public Creature {
public:
    static constexpr int32_t kOnState = 20040;
    static constexpr int32_t kOffState = 20041;

    YaamanWumpet();
    // Plays gesture 1-48 on both models; only the wave has them.
    bool PlayGestureWithPhn(int8_t gesture) { return PlayGestureId(gesture); }
    void StartBreathing(int8_t kind) { m_lips.StartBreathing(kind); }
};
