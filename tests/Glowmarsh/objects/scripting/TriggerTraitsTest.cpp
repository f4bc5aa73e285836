// The five trigger classes' rows: each names only where it differs from the plain
// box-or-sphere trigger, and the state codes the base derives from its on code are
// the codes its class names.
#include "Glowmarsh/objects/scripting/Trigger.h"

#include <gtest/gtest.h>

#include <memory>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/scripting/ActivationZone.h"
#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"
#include "Glowmarsh/objects/scripting/MessageTrigger.h"
#include "Glowmarsh/objects/scripting/SoundTrigger.h"

namespace {

// What one trigger class should report when freshly made. The rows fill it by position, so a field
// added or moved here must be matched in every row of kRows.
struct Row {
    const char* name;
    // A plain function pointer lets one table make objects of different classes.
    std::unique_ptr<Trigger> (*make)();
    int32_t typeId;
    int32_t defaultState, activeState, disabledState;
    int32_t initialKind, lastKind;
    float timerPeriodMs;
    SphereReach sphere;
    bool turnsBox, hasTimerClock, placedWithOffset;
};

// The new object is handed over as a pointer to the base, so every instance has the exact
// signature Row::make needs.
template <class T>
std::unique_ptr<Trigger> Make()
{
    return std::make_unique<T>();
}

using R = SphereReach;
using M = MessageTrigger;
using H = HelpMessageTrigger;
using S = SoundTrigger;
using C = Checkpoint;
using A = ActivationZone;

// Kinds are given as numbers where a class does not start as a box: 0 for help and -1 for sound.
// The activation zone is the one row without an offset, and its sphere reach is Radius.
const Row kRows[] = {
    {"message", Make<M>, LevelTypeIds::kMessageTrigger, M::kDefaultState, M::kActiveState, M::kDisabledState,
     Trigger::kBox, Trigger::kTimer, 30000.0f, R::RadiusAndMargin, true, true, true},
    {"help", Make<H>, LevelTypeIds::kHelpMessageTrigger, H::kDefaultState, H::kActiveState, H::kDisabledState,
     0, Trigger::kTimer, 0.0f, R::Fixed, true, true, true},
    {"sound", Make<S>, LevelTypeIds::kSoundTrigger, S::kDefaultState, S::kActiveState, S::kDisabledState,
     -1, Trigger::kTimer, 30000.0f, R::Fixed, false, true, true},
    {"checkpoint", Make<C>, LevelTypeIds::kCheckpoint, C::kDefaultState, C::kActiveState, C::kDisabledState,
     Trigger::kBox, Trigger::kSphere, 0.0f, R::Fixed, false, false, true},
    {"activation zone", Make<A>, LevelTypeIds::kActivationZone, A::kDefaultState, A::kActiveState,
     A::kDisabledState, Trigger::kBox, Trigger::kSphere, 0.0f, R::Radius, false, false, false},
};

}  // namespace

TEST(TriggerTraits, EveryClassStartsAsItsRowSaysWithTheStateCodesItNames)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Nothing is loaded into the trigger, so the values read below are those its constructor
        // and traits give it.
        const std::unique_ptr<Trigger> trigger = row.make();
        const TriggerTraits& traits = trigger->Traits();
        EXPECT_EQ(traits.typeId, row.typeId);
        EXPECT_EQ(trigger->State(), row.defaultState);
        // The object's state and the code derived in its traits are checked apart, as either could
        // drift from the constant the class names.
        EXPECT_EQ(traits.DefaultState(), row.defaultState);
        EXPECT_EQ(traits.ActiveState(), row.activeState);
        EXPECT_EQ(traits.DisabledState(), row.disabledState);
        // A new trigger must not be active, so a class whose default state equalled its active one
        // would fail here.
        EXPECT_FALSE(trigger->IsActive());
        EXPECT_EQ(trigger->Kind(), row.initialKind);
        EXPECT_EQ(traits.lastKind, row.lastKind);
        // Exact comparison works, as 30000 and 0 are both held exactly in a float.
        EXPECT_EQ(trigger->TimerPeriod(), row.timerPeriodMs);
        EXPECT_EQ(traits.sphere, row.sphere);
        EXPECT_EQ(traits.turnsBox, row.turnsBox);
        EXPECT_EQ(traits.hasTimerClock, row.hasTimerClock);
        EXPECT_EQ(traits.placedWithOffset, row.placedWithOffset);
    }
}
