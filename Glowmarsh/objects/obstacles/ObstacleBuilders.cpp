/*
 * Turns level records into finished obstacles, handing each to the caller as the sole owner. A
 * builder begins the object from the record's head, copies the remaining fields through setters,
 * loads it, and gives it its state and place. The order of these steps differs between classes and
 * must be kept: some values are read by Load, others need what Load makes, and a placement may
 * turn points that Load laid out.
 */
#include "Glowmarsh/objects/obstacles/ObstacleBuilders.h"

#include "Glowmarsh/objects/obstacles/FireObstacle.h"
#include "Glowmarsh/objects/obstacles/HoverFireObstacle.h"
#include "Glowmarsh/objects/obstacles/HoverHammerObstacle.h"
#include "Glowmarsh/objects/obstacles/HoverRockStompObstacle.h"
#include "Glowmarsh/objects/obstacles/HoverSpikesObstacle.h"
#include "Glowmarsh/objects/obstacles/RockDodgeSlope.h"
#include "Glowmarsh/objects/obstacles/RockStompObstacle.h"
#include "Glowmarsh/objects/obstacles/SpikesObstacle.h"

namespace {

// The pads after their tail setters: Load, the state, the place and the heading.
template <typename Pad>
std::unique_ptr<GameObject> Finish(std::unique_ptr<Pad> pad, const RecordHead& head, const LevelBuildContext& context)
{
    pad->Load(context.services);
    pad->SetState(head.state);
    PlaceFromRecord(*pad, head, context);
    // The pointer to the concrete pad converts to one to GameObject here, and ownership goes with
    // it.
    return pad;
}

}  // namespace

std::unique_ptr<GameObject> BuildFireObstacle(const FireRecord& record, const LevelBuildContext& context)
{
    auto fire = BeginFromRecord<FireObstacle>(record.head, context);
    fire->SetEndCaps(record.endCaps != 0);
    // The record must hold an entry for each of the kBurners burners.
    for (size_t i = 0; i < FireObstacle::kBurners; ++i) {
        fire->SetBurnTime(i, record.burners[i].burnTimeMs);
        fire->SetInterval(i, record.burners[i].intervalMs);
        fire->SetPhase(i, record.burners[i].phase);
    }
    fire->Load(context.services);
    PlaceFromRecord(*fire, record.head, context);
    // The state comes last here, after the placement; the hover pads take theirs before it.
    fire->SetState(record.head.state);
    return fire;
}

// The piece count and the drop height before Load, which lays the lanes out by them.
std::unique_ptr<GameObject> BuildRockDodgeSlope(const RockDodgeRecord& record, const LevelBuildContext& context)
{
    auto slope = BeginFromRecord<RockDodgeSlope>(record.head, context);
    slope->SetState(record.head.state);
    // The slope's setters ignore values out of range (fewer than 3 pieces, a drop height of 5 or
    // less, an interval of 0 or less), so such a record leaves the slope's former values.
    slope->SetPieceCount(record.pieceCount);
    slope->SetDropHeight(record.dropHeight);
    slope->SetRockInterval(record.rockIntervalMs);
    slope->Load(context.services);
    // Must follow Load, which writes the lane starts for an unturned slope; the heading then turns
    // them.
    PlaceFromRecord(*slope, record.head, context);
    return slope;
}

// The cycle times after Load, which made the rocks they speed up.
std::unique_ptr<GameObject> BuildRockStompObstacle(const RockStompRecord& record, const LevelBuildContext& context)
{
    auto stomp = BeginFromRecord<RockStompObstacle>(record.head, context);
    stomp->SetRecordBytes(record.flags[0], record.flags[1]);
    stomp->SetEndCaps(record.endCaps != 0);
    stomp->Load(context.services);
    for (size_t i = 0; i < RockStompObstacle::kRocks; ++i)
        stomp->SetCycleTime(i, record.cycleTimes[i]);
    stomp->SetState(record.head.state);
    PlaceFromRecord(*stomp, record.head, context);
    return stomp;
}

std::unique_ptr<GameObject> BuildSpikesObstacle(const SpikesRecord& record, const LevelBuildContext& context)
{
    auto spikes = BeginFromRecord<SpikesObstacle>(record.head, context);
    spikes->SetEndCaps(record.endCaps != 0);
    spikes->SetSpinSpeed(record.spinSpeed);
    // Unlike the rock stomp, the spikes have their state before Load runs.
    spikes->SetState(record.head.state);
    spikes->Load(context.services);
    PlaceFromRecord(*spikes, record.head, context);
    return spikes;
}

std::unique_ptr<GameObject> BuildHoverFireObstacle(const HoverFireRecord& record, const LevelBuildContext& context)
{
    auto fire = BeginFromRecord<HoverFireObstacle>(record.head, context);
    // The timing is set before Finish, so it is in place when Load and SetState run.
    fire->SetBurnTime(record.burnTimeMs);
    fire->SetInterval(record.intervalMs);
    fire->SetPhase(record.phase);
    return Finish(std::move(fire), record.head, context);
}

std::unique_ptr<GameObject> BuildHoverHammerObstacle(const HoverRecord& record, const LevelBuildContext& context)
{
    auto hammer = BeginFromRecord<HoverHammerObstacle>(record.head, context);
    // Reads the shared parameter as a swing speed.
    hammer->SetSwingSpeed(record.parameter);
    return Finish(std::move(hammer), record.head, context);
}

std::unique_ptr<GameObject> BuildHoverRockStompObstacle(const HoverRecord& record, const LevelBuildContext& context)
{
    auto stomp = BeginFromRecord<HoverRockStompObstacle>(record.head, context);
    // The parameter is in seconds here. The cycle is a member of the pad and exists before Load,
    // so its time can be set now, and it is set before Finish applies a state that may start the
    // cycle.
    stomp->SetCycleTime(record.parameter);
    return Finish(std::move(stomp), record.head, context);
}

// The spikes take their state before the spin speed and Load.
std::unique_ptr<GameObject> BuildHoverSpikesObstacle(const HoverRecord& record, const LevelBuildContext& context)
{
    auto spikes = BeginFromRecord<HoverSpikesObstacle>(record.head, context);
    // Finish is not used, because it would set the state after Load.
    spikes->SetState(record.head.state);
    spikes->SetSpinSpeed(record.parameter);
    spikes->Load(context.services);
    PlaceFromRecord(*spikes, record.head, context);
    return spikes;
}
