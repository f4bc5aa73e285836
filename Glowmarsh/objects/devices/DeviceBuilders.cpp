/*
 * Turns level records into finished devices, each handed to the caller as an owned GameObject. A
 * builder creates the device, usually through BeginFromRecord, applies the record's own values,
 * and closes with a shared step that loads the content and then places it. What differs is when
 * the state goes in: before the content for most, after the placing for the gate, the bomb and the
 * prison, and not at all for the teleporter. Doubtful values are reported on stderr but do not
 * stop a build; only an unknown power-up type gives null.
 */
#include "Glowmarsh/objects/devices/DeviceBuilders.h"

#include <cstdio>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/devices/BlackPowderBomb.h"
#include "Glowmarsh/objects/devices/BoomGate.h"
#include "Glowmarsh/objects/devices/CavernCrossbow.h"
#include "Glowmarsh/objects/devices/JumpPlatformFan.h"
#include "Glowmarsh/objects/devices/JumpPlatformRectangle.h"
#include "Glowmarsh/objects/devices/JumpPlatformRound.h"
#include "Glowmarsh/objects/devices/JumpPlatformSquare.h"
#include "Glowmarsh/objects/devices/PowerUp.h"
#include "Glowmarsh/objects/devices/Prison.h"
#include "Glowmarsh/objects/devices/SwitchButton.h"
#include "Glowmarsh/objects/devices/SwitchLever.h"
#include "Glowmarsh/objects/devices/Teleporter.h"
#include "torvStatic/EngineServices.h"

namespace {

constexpr int8_t kOtherOutline = 64;

// The steps that close every device builder, in the loader's order: the content, then
// the place and heading the record gives.
template <typename Device>
std::unique_ptr<GameObject> LoadAndPlace(std::unique_ptr<Device> device, const RecordHead& head,
                                         const LevelBuildContext& context)
{
    // Content first, then the place. BuildPrison needs the opposite order and so does not use this
    // helper.
    device->Load(context.services);
    PlaceFromRecord(*device, head, context);
    return device;
}

// Where a device takes the record's state: before its content, or last, for a device
// whose state acts where it stands (a gate placed open opens there).
enum class StateStep : uint8_t { First, Last };

// The usual close: the record's state, the content and the place.
template <typename Device>
std::unique_ptr<GameObject> FinishDevice(std::unique_ptr<Device> device, const RecordHead& head,
                                         const LevelBuildContext& context, StateStep step = StateStep::First)
{
    // The reference is taken before the pointer is moved away. It stays valid because the move
    // passes on ownership and leaves the device where it is, and `object` keeps it alive until the
    // last use.
    Device& placed = *device;
    if (step == StateStep::First)
        placed.SetState(head.state);
    std::unique_ptr<GameObject> object = LoadAndPlace(std::move(device), head, context);
    if (step == StateStep::Last)
        placed.SetState(head.state);
    return object;
}

// The messages of a switch: the first only when the record names its target, the
// second always.
void SetMessages(Switch& device, const SwitchRecord& record)
{
    // With an empty target the switch keeps whatever first message it was constructed with.
    if (!record.first.target.empty())
        device.SetFirstMessage(record.first.id, record.first.target, record.first.text);
    device.SetSecondMessage(record.second.id, record.second.target, record.second.text);
}

template <typename SwitchClass>
std::unique_ptr<SwitchClass> BeginSwitch(const SwitchRecord& record, const LevelBuildContext& context)
{
    auto device = BeginFromRecord<SwitchClass>(record.head, context);
    // The mode is narrowed to a signed byte, so a value of 128 to 255 arrives negative: 200
    // becomes -56.
    device->SetMode(static_cast<int8_t>(record.mode));
    return device;
}

template <typename SwitchClass>
std::unique_ptr<GameObject> FinishSwitch(std::unique_ptr<SwitchClass> device, const SwitchRecord& record,
                                         const LevelBuildContext& context)
{
    // Messages and prompt are set before FinishDevice, so they are in place when the switch
    // receives its state.
    SetMessages(*device, record);
    device->SetPrompt(record.prompt);
    return FinishDevice(std::move(device), record.head, context);
}

// A power-up up to its value: name, difficulty and manager.
std::unique_ptr<PowerUp> BeginPowerUp(int32_t typeId, const RecordHead& head, const LevelBuildContext& context)
{
    // The type id selects the kind, which the constructor needs, so an id without one ends here
    // with null and the callers have to test for it.
    const PowerUpKind* kind = PowerUp::KindOf(typeId);
    if (!kind)
        return nullptr;
    return BeginFromRecord<PowerUp>(head, context, *kind);
}

std::unique_ptr<GameObject> FinishPowerUp(std::unique_ptr<PowerUp> powerUp, const RecordHead& head,
                                          const LevelBuildContext& context)
{
    // Power-ups take their state through SetPowerUpState, not the SetState that FinishDevice
    // calls, which is why they close with LoadAndPlace directly.
    powerUp->SetPowerUpState(head.state);
    return LoadAndPlace(std::move(powerUp), head, context);
}

}  // namespace

std::unique_ptr<GameObject> BuildPrison(const PrisonRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto prison = BeginFromRecord<Prison>(head, context);
    prison->SetSpareFlag(record.unusedFlag != 0);
    // The prison is placed before its content is loaded, unlike the other devices here, and gets
    // its state last, when kind, countdown and content are all set.
    PlaceFromRecord(*prison, head, context);
    // The kind byte is signed: 64 to 127 pick the other outline and lose the 64; 128 and
    // up count as negative and go to the prison as they are (no cage of its kinds).
    const int8_t kind = static_cast<int8_t>(record.kindByte);
    // A byte of 70 sets the flag and gives kind 6; 5 clears it and stays 5; 200 reads as -56, so
    // it clears the flag and is passed on as 200.
    prison->SetLayoutFlag(kind >= kOtherOutline);
    prison->SetKind(kind >= kOtherOutline ? static_cast<uint8_t>(kind - kOtherOutline) : record.kindByte);
    const float countdown = record.countdownMs + Prison::kRecordCountdownExtraMs;
    // Written as a negated comparison so that a NaN is reported too. The message shows the
    // record's own time, without the extra, and the value is set all the same.
    if (!(countdown > 0.0f))
        std::fprintf(stderr, "Prison: [%s] countdown of %.0f ms leaves no time: it times out as soon as it counts\n",
                     head.name.c_str(), record.countdownMs);
    prison->SetCountdown(countdown);
    prison->Load(context.services);
    prison->SetPrisonState(head.state, context.services.sounds);
    return prison;
}

std::unique_ptr<GameObject> BuildSwitchButton(const SwitchRecord& record, const LevelBuildContext& context)
{
    auto button = BeginSwitch<SwitchButton>(record, context);
    button->SetColourChoice(record.style);
    // Style 1 gives a green light and style 2 a red one. With any other style the button keeps its
    // own light colour, though the choice itself has been stored.
    if (record.style == 1)
        button->SetLightColour(0.0f, 0.75f, 0.0f);
    else if (record.style == 2)
        button->SetLightColour(0.75f, 0.0f, 0.0f);
    return FinishSwitch(std::move(button), record, context);
}

std::unique_ptr<GameObject> BuildSwitchLever(const SwitchRecord& record, const LevelBuildContext& context)
{
    auto lever = BeginSwitch<SwitchLever>(record, context);
    lever->SetStyle(record.style);
    return FinishSwitch(std::move(lever), record, context);
}

std::unique_ptr<GameObject> BuildHealthPowerUp(int32_t typeId, const HeadRecord& record,
                                               const LevelBuildContext& context)
{
    auto powerUp = BeginPowerUp(typeId, record.head, context);
    // The null of an unknown type id is passed on to the caller.
    return powerUp ? FinishPowerUp(std::move(powerUp), record.head, context) : nullptr;
}

std::unique_ptr<GameObject> BuildValuePowerUp(int32_t typeId, const ValueRecord& record,
                                              const LevelBuildContext& context)
{
    auto powerUp = BeginPowerUp(typeId, record.head, context);
    if (!powerUp)
        return nullptr;
    // The value goes in before FinishPowerUp, so it is known when the state is set and the content
    // loaded.
    powerUp->SetValue(record.value);
    return FinishPowerUp(std::move(powerUp), record.head, context);
}

std::unique_ptr<GameObject> BuildBoomGate(const HeadRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto gate = BeginFromRecord<BoomGate>(head, context);
    // The state last, so that a gate placed open (2882) opens where it stands.
    return FinishDevice(std::move(gate), head, context, StateStep::Last);
}

std::unique_ptr<GameObject> BuildBlackPowderBomb(const BombRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto bomb = BeginFromRecord<BlackPowderBomb>(head, context);
    // The record's first radius is the blast radius, while its second, despite the field's name,
    // serves as the strength. All four values precede the state, which goes in last, once the bomb
    // has its content and place.
    bomb->SetBlastRadius(record.blastRadius1);
    bomb->SetBlastStrength(record.blastRadius2);
    bomb->SetFuseTime(record.fuseTimeMs);
    bomb->SetResistance(record.blastResistance);
    return FinishDevice(std::move(bomb), head, context, StateStep::Last);
}

std::unique_ptr<GameObject> BuildCavernCrossbow(const CrossbowRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto crossbow = BeginFromRecord<CavernCrossbow>(head, context);
    // Both setters may refuse their value and leave the default standing. The heading follows in
    // the closing step, and the aim turns with it because nobody is at the crossbow yet.
    crossbow->SetShotCount(record.shotCount);
    crossbow->SetReloadTime(record.reloadTimeMs);
    return FinishDevice(std::move(crossbow), head, context);
}

std::unique_ptr<GameObject> BuildJumpPlatformRound(const JumpRoundRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto platform = BeginFromRecord<JumpPlatformRound>(head, context);
    // One negative speed is enough for the report. It changes nothing: both speeds are passed on
    // as they are.
    if (record.loweringSpeed < 0.0f || record.raisingSpeed < 0.0f)
        std::fprintf(stderr, "JumpPlatformRound: [%s] speeds %g and %g run backwards: it stays between its limits\n",
                     head.name.c_str(), record.loweringSpeed, record.raisingSpeed);
    platform->SetSinkSpeed(record.loweringSpeed);
    platform->SetRiseSpeed(record.raisingSpeed);
    platform->SetLimitB(record.limitB);
    platform->SetLimitA(record.limitA);
    return FinishDevice(std::move(platform), head, context);
}

std::unique_ptr<GameObject> BuildJumpPlatformSquare(const JumpSquareRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto platform = BeginFromRecord<JumpPlatformSquare>(head, context);
    // The field called a divisor is used as the period in seconds. A 0 is reported and still
    // handed over.
    if (record.cycleDivisor == 0.0f)
        std::fprintf(stderr, "JumpPlatformSquare: [%s] a period of 0 s: it stands still\n", head.name.c_str());
    platform->SetAmplitude(record.amplitude);
    platform->SetPeriod(record.cycleDivisor);
    platform->SetStartPhase(record.startPhase);
    return FinishDevice(std::move(platform), head, context);
}

std::unique_ptr<GameObject> BuildJumpPlatformRectangle(const JumpRectangleRecord& record,
                                                       const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto platform = BeginFromRecord<JumpPlatformRectangle>(head, context);
    // Checked before SetMoveMode, so MoveMode() in the message gives the mode the platform had
    // before the record's was offered.
    if (record.moveMode < JumpPlatformRectangle::kFirstMode || record.moveMode > JumpPlatformRectangle::kLastMode)
        std::fprintf(stderr, "JumpPlatformRectangle: [%s] move mode %d is not 1 to 8: it keeps mode %d\n",
                     head.name.c_str(), record.moveMode, platform->MoveMode());
    if (record.speed == 0.0f)
        std::fprintf(stderr, "JumpPlatformRectangle: [%s] a period of 0 s: it stands at its start\n",
                     head.name.c_str());
    platform->SetMoveMode(record.moveMode);
    platform->SetTravel(record.travelDistance);
    // The record's speed field is handed over as a period, so a larger number means a longer
    // cycle, not a faster one.
    platform->SetPeriod(record.speed);
    platform->SetStartOffset(record.startOffset);
    return FinishDevice(std::move(platform), head, context);
}

std::unique_ptr<GameObject> BuildJumpPlatformFan(const JumpFanRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto fan = BeginFromRecord<JumpPlatformFan>(head, context);
    // The record's spin period is handed over unchanged as a rate; no reciprocal is taken.
    fan->SetSpinRate(record.spinPeriod);
    return FinishDevice(std::move(fan), head, context);
}

std::unique_ptr<GameObject> BuildTeleporter(const HeadRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    // Made directly and not through BeginFromRecord, so of the record's head only the name is set
    // here, with the place and heading following in LoadAndPlace.
    auto teleporter = std::make_unique<Teleporter>();
    teleporter->SetName(head.name);
    return LoadAndPlace(std::move(teleporter), head, context);
}
