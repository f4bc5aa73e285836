#pragma once
#include <cstdint>

#include "Glowmarsh/objects/creatures/Creature.h"

// The scripted story characters who wave where they stand from Load on: one class whose
// members differ only in their row, one per type id, named as the level files name them.
// - "GeneralWumpet" (952): drawn white; his mouth moves with every gesture but the wave,
//   and he has no clear for his spare flag.
// - "LackeyWumpet" (953): the General's companion, drawn white. He has no mouth: his
//   mouth clock runs a loop that never shows a shape. His larger frame is tested against
//   a sphere of 4.
// - "YaamanWumpet" (954): in the object's colour, with a second model of glasses drawn
//   over him on the shadow pass. He breathes deeply between gestures; his wave says its
//   words once and then keeps looping them.
class StoryWumpet final : public Creature {
public:
    // The row of a type id, or null for one that is no story character.
    static const CreatureTraits* RowOf(int32_t typeId);

    explicit StoryWumpet(const CreatureTraits& row);

    // Plays gesture 1-48 with the mouth track its row's gestures give (the Lackey's
    // none); only the wave has a model (the Yaaman's on both of his).
    bool PlayGesture(int8_t gesture) { return PlayGestureId(gesture); }
    void SetLoopKind(int8_t kind) { m_lips.SetLoopKind(kind); }
    void StartBreathing(int8_t kind) { m_lips.StartBreathing(kind); }
};
