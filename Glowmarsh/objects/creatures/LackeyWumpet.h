#pragma once
#include "Glowmarsh/objects/creatures/Creature.h"

// The Lackey (level type 953, always named "LackeyWumpet"): the General's companion,
// waving in place from Load on, drawn white. He has no mouth: his mouth clock runs a
// loop that never shows a shape. His larger frame is tested against a sphere of 4.
class LackeyWumpet final : public Creature {
public:
    static constexpr int32_t kOnState = 20035;
    static constexpr int32_t kOffState = 20036;

    LackeyWumpet();
    // Plays gesture 1-48 without a mouth track; only the wave has a model.
    bool PlayGesture(int8_t gesture) { return PlayGestureId(gesture); }
    void SetLoopKind(int8_t kind) { m_lips.SetLoopKind(kind); }
};
