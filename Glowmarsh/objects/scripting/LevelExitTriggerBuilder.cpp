/*
 * Turns a level exit record into a LevelExitTrigger that is ready for use. The head gives the
 * name, kind, place, heading and state, the record itself the box sizes, and the manager is set
 * before Load runs.
 */
#include "Glowmarsh/objects/scripting/LevelExitTriggerBuilder.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"

std::unique_ptr<GameObject> BuildLevelExitTrigger(const LevelExitRecord& record, const LevelBuildContext& context)
{
    const TriggerHead& head = record.head;
    // Callers must expect null here for any other kind.
    if (head.kind != 1)
        return nullptr;
    auto exit = std::make_unique<LevelExitTrigger>();
    exit->SetName(head.name);
    exit->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    exit->SetKind(head.kind);
    exit->SetPosition(head.x, head.y, head.z);
    exit->SetHeading(head.heading);
    exit->SetState(head.state);
    exit->SetWidth(record.width);
    exit->SetHeight(record.height);
    exit->SetDepth(record.depth);
    exit->SetManager(context.manager);
    exit->Load(context.services);
    return exit;
}
