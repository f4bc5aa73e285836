/*
 * Turns a record's stored coordinates into the final place of its object. Position takes the point
 * from the body through StoredPosition, gives nothing for timer triggers and refused kinds, and
 * otherwise adds the offset unless the type id is one of three fixed ones.
 */
#include "Glowmarsh/level/LevelPlacement.h"

#include <type_traits>

namespace {

constexpr int32_t kActivationZone = 910;
constexpr int32_t kLevelExit = 911;
constexpr int32_t kPathBrokenEntry = 1005;
constexpr int32_t kCheckpoint = 908;
constexpr uint8_t kTimerKind = 3;

template <typename Head>
Vector3 At(const Head& head)
{
    return Vector3(head.x, head.y, head.z);
}

}  // namespace

bool LevelPlacement::AcceptsKind(int32_t typeId, uint8_t kind)
{
    if (typeId == kLevelExit)
        return kind == 1;
    if (typeId == kCheckpoint || typeId == kActivationZone)
        return kind == 1 || kind == 2;
    return kind >= 1 && kind <= 3;
}

std::optional<Vector3> LevelPlacement::StoredPosition(const LevelRecord& record)
{
    return std::visit(
        [](const auto& body) -> std::optional<Vector3> {
            using Body = std::decay_t<decltype(body)>;
            // These are the only two bodies without a head, so the choice must be made at compile
            // time: body.head would not compile for them.
            if constexpr (std::is_same_v<Body, BroadcasterRecord> || std::is_same_v<Body, CineCameraRecord>)
                return std::nullopt;
            else
                return At(body.head);
        },
        record.body);
}

std::optional<Vector3> LevelPlacement::Position(const LevelRecord& record, const Vector3& offset)
{
    const std::optional<Vector3> stored = StoredPosition(record);
    if (!stored)
        return std::nullopt;
    if (const auto* trigger = std::get_if<TriggerRecord>(&record.body)) {
        // A kind 3 Checkpoint is refused by AcceptsKind; a kind 3 MessageTrigger is accepted, and
        // only the second test drops it.
        if (!AcceptsKind(record.typeId, trigger->head.kind) || trigger->head.kind == kTimerKind)
            return std::nullopt;
    }
    if (const auto* exit = std::get_if<LevelExitRecord>(&record.body)) {
        if (!AcceptsKind(record.typeId, exit->head.kind))
            return std::nullopt;
    }
    if (record.typeId == kActivationZone || record.typeId == kLevelExit || record.typeId == kPathBrokenEntry)
        return stored;
    // Stored (10, 0, 5) with offset (1000, 0, 1000) gives (1010, 0, 1005).
    return *stored + offset;
}
