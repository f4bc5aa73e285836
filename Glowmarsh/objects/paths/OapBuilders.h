#pragma once
#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"

// The builder of the open-area pieces, one for all their classes (each row in
// LevelClassTable names it with its class): name, difficulty, manager, state, the
// variant (0 read as 1 where the class says so; the cap reads none), Load, the position
// plus the caller's offset, the heading, then the end-caps flag.
template <typename Piece>
std::unique_ptr<GameObject> BuildOap(const PieceRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto piece = BeginFromRecord<Piece>(head, context);
    piece->SetState(head.state);
    if (piece->Oap().hasVariant)
        piece->SetVariant(piece->VariantFromRecord(record.variant));
    piece->Load(context.services);
    PlaceFromRecord(*piece, head, context);
    piece->SetEndCaps(record.endCaps != 0);
    return piece;
}
