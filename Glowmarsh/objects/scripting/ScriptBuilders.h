#pragma once
#include <cstdint>
#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/scripting/Trigger.h"

// The level's script objects from their records.
//
// Types 900, 902, 907, 908 and 910, the triggers: nothing for a kind the class does
// not take (900, 902, 907: box, sphere, timer; 908, 910: box, sphere). Otherwise the
// name, the level's difficulty and the kind; for a box or a sphere the position (plus
// the offset, except for the activation zone) and then the heading, so a box from a
// file is axis-aligned; the state; the sizes, the radius or the timer period by kind;
// repeat before the re-arm delay; the scripted message when the record carries one;
// the help text and show time (902) or the sound (907); the manager; Load.
//
// The triggers with no extras of their own share BuildTrigger, which their rows in
// LevelClassTable name with their class.
namespace TriggerSteps {
// The steps before the class's extras, on a trigger of a kind its class takes: name,
// difficulty, kind, place, state, volume and message.
void Begin(Trigger& trigger, int32_t kind, const TriggerRecord& record, const LevelBuildContext& context);
// And after them: the manager, then Load.
void Finish(Trigger& trigger, const LevelBuildContext& context);
}  // namespace TriggerSteps

// A trigger of class T with its class's extras (a callable taking the T) set between
// the common steps.
template <typename T, typename Extras>
std::unique_ptr<GameObject> BuildTriggerWith(const TriggerRecord& record, const LevelBuildContext& context,
                                             const Extras& extras)
{
    const int32_t kind = static_cast<int8_t>(record.head.kind);  // the byte as a signed value
    if (!Trigger::Accepts(T::kTraits, kind))
        return nullptr;
    auto trigger = std::make_unique<T>();
    TriggerSteps::Begin(*trigger, kind, record, context);
    extras(*trigger);
    TriggerSteps::Finish(*trigger, context);
    return trigger;
}

template <typename T>
std::unique_ptr<GameObject> BuildTrigger(const TriggerRecord& record, const LevelBuildContext& context)
{
    return BuildTriggerWith<T>(record, context, [](T&) {});
}

std::unique_ptr<GameObject> BuildHelpMessageTrigger(const TriggerRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSoundTrigger(const TriggerRecord& record, const LevelBuildContext& context);

// Type 909: the name, the difficulty, the entries as read (64 at most), the manager.
std::unique_ptr<GameObject> BuildMessageBroadcaster(const BroadcasterRecord& record, const LevelBuildContext& context);

// Type 903: the name, the difficulty, the camera file named and read at once, the
// manager, Load (its movies).
std::unique_ptr<GameObject> BuildCineCamera(const CineCameraRecord& record, const LevelBuildContext& context);
