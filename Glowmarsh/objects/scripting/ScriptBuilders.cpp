/*
 * Builds script objects from level records, each with its values set before its manager and Load.
 * Triggers go through BuildTriggerWith, which calls TriggerSteps::Begin for the common values,
 * then a lambda for the class's own, then TriggerSteps::Finish. The broadcaster and the camera are
 * no triggers and are put together directly in their own functions.
 */
#include "Glowmarsh/objects/scripting/ScriptBuilders.h"

#include <cstdio>

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/scripting/CineCamera.h"
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"
#include "Glowmarsh/objects/scripting/MessageBroadcaster.h"
#include "Glowmarsh/objects/scripting/SoundTrigger.h"

namespace {

// The class's traits decide whether the level's offset is added: a stored x of 10 with an offset
// of 100 gives 110, or stays 10 where placedWithOffset is false.
void Place(Trigger& trigger, const TriggerHead& head, const LevelBuildContext& context)
{
    Vector3 at(head.x, head.y, head.z);
    if (trigger.Traits().placedWithOffset)
        at = at + context.offset;
    trigger.SetPosition(at);
    trigger.SetHeading(head.heading);
}

// Reads the kind back from the trigger, so SetKind must have run before. Only the values for that
// kind are copied; the others keep what the constructor gave them.
void SetVolume(Trigger& trigger, const VolumeBlock& volume)
{
    switch (trigger.Kind()) {
    case Trigger::kBox:
        trigger.SetSizeX(volume.sizeX);
        trigger.SetSizeY(volume.sizeY);
        trigger.SetSizeZ(volume.sizeZ);
        break;
    case Trigger::kSphere:
        trigger.SetRadius(volume.radius);
        break;
    default:  // the timer, and any other kind byte a file holds
        trigger.SetTimerPeriod(volume.timerPeriodMs);
        break;
    }
    // Only a stored 1 means repeat; a 2, for one, counts as no repeat.
    trigger.SetRepeat(volume.repeat == 1);
    trigger.SetRearmDelay(volume.rearmDelayMs);
}

// A record whose message is off gets an empty target, id 0 and an empty text, whatever its other
// fields hold.
void SetMessage(Trigger& trigger, const MessageTail& tail)
{
    trigger.SetTargetName(tail.IsOn() ? tail.target : "");
    trigger.SetMessageId(tail.IsOn() ? tail.id : 0);
    trigger.SetMessageText(tail.IsOn() ? tail.text : "");
}

}  // namespace

void TriggerSteps::Begin(Trigger& trigger, int32_t kind, const TriggerRecord& record,
                         const LevelBuildContext& context)
{
    const TriggerHead& head = record.head;
    trigger.SetName(head.name);
    trigger.SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    trigger.SetKind(kind);
    // A timer has no place in the level, so the position and heading in its record are not used.
    if (kind == Trigger::kBox || kind == Trigger::kSphere)
        Place(trigger, head, context);
    trigger.SetState(head.state);
    SetVolume(trigger, record.volume);
    SetMessage(trigger, record.message);
}

// Runs after the class's extras because Load may depend on them: SoundTrigger::Load creates its
// sound from the name that the extras set.
void TriggerSteps::Finish(Trigger& trigger, const LevelBuildContext& context)
{
    trigger.SetManager(context.manager);
    trigger.Load(context.services);
}

std::unique_ptr<GameObject> BuildHelpMessageTrigger(const TriggerRecord& record, const LevelBuildContext& context)
{
    // The lambda runs only for a kind the class accepts; for any other the result is null and no
    // trigger is made.
    return BuildTriggerWith<HelpMessageTrigger>(record, context, [&](HelpMessageTrigger& help) {
        help.SetHelpText(record.helpText);
        help.SetShowTime(record.showTimeMs);
    });
}

std::unique_ptr<GameObject> BuildSoundTrigger(const TriggerRecord& record, const LevelBuildContext& context)
{
    return BuildTriggerWith<SoundTrigger>(record, context, [&](SoundTrigger& sound) {
        sound.SetSoundName(record.soundFile);
        sound.SetVolume(record.volumeLevel);
        // Any nonzero byte turns looping on, unlike the repeat value, which must be exactly 1.
        sound.SetLooping(record.loop != 0);
        sound.SetNoReplay(record.noReplay != 0);
    });
}

std::unique_ptr<GameObject> BuildMessageBroadcaster(const BroadcasterRecord& record, const LevelBuildContext& context)
{
    auto broadcaster = std::make_unique<MessageBroadcaster>();
    broadcaster->SetName(record.name);
    broadcaster->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    // This only reports the surplus; building goes on, and SetEntryCount does the cutting. The
    // name is set earlier so that the report can show it.
    if (record.entryCount > static_cast<int32_t>(MessageBroadcaster::kMaxEntries))
        std::fprintf(stderr, "MessageBroadcaster: [%s] lists %d messages; the first %zu are kept\n",
                     broadcaster->GetName().c_str(), record.entryCount, MessageBroadcaster::kMaxEntries);
    broadcaster->SetEntryCount(record.entryCount);
    // Runs over the entries the record holds and not over entryCount. SetEntry ignores an index of
    // 64 or more, so a longer list does no harm to the array.
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const BroadcastEntry& entry = record.entries[i];
        broadcaster->SetEntry(static_cast<int32_t>(i), entry.target, entry.id, entry.text, entry.delayMs);
    }
    broadcaster->SetManager(context.manager);
    broadcaster->Load(context.services);
    return broadcaster;
}

std::unique_ptr<GameObject> BuildCineCamera(const CineCameraRecord& record, const LevelBuildContext& context)
{
    auto camera = std::make_unique<CineCamera>();
    camera->SetName(record.name);
    camera->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    camera->SetCameraFileName(record.cameraFile);
    // The camera file is read ahead of Load, so Load finds a camera whose file has already been
    // dealt with.
    camera->ReadCameraFile(record.cameraFile);
    camera->SetManager(context.manager);
    camera->Load(context.services);
    return camera;
}
