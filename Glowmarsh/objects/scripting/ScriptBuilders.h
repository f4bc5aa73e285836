#pragma once
#include <memory>

class GameObject;
struct BroadcasterRecord;
struct CineCameraRecord;
struct LevelBuildContext;
struct TriggerRecord;

// The level's script objects from their records.
//
// Types 900, 902, 907, 908 and 910, the triggers: nothing for a kind the class does
// not take (900, 902, 907: box, sphere, timer; 908, 910: box, sphere). Otherwise the
// name, the level's difficulty and the kind; for a box or a sphere the position (plus
// the offset, except for the activation zone) and then the heading, so a box from a
// file is axis-aligned; the state; the sizes, the radius or the timer period by kind;
// repeat before the re-arm delay; the scripted message when the record carries one;
// the help text and show time (902) or the sound (907); the manager; Load.
std::unique_ptr<GameObject> BuildMessageTrigger(const TriggerRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHelpMessageTrigger(const TriggerRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSoundTrigger(const TriggerRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildCheckpoint(const TriggerRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildActivationZone(const TriggerRecord& record, const LevelBuildContext& context);

// Type 909: the name, the difficulty, the entries as read (64 at most), the manager.
std::unique_ptr<GameObject> BuildMessageBroadcaster(const BroadcasterRecord& record, const LevelBuildContext& context);

// Type 903: the name, the difficulty, the camera file named and read at once, the
// manager, Load (its movies).
std::unique_ptr<GameObject> BuildCineCamera(const CineCameraRecord& record, const LevelBuildContext& context);
