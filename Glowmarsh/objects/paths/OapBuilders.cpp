/*
 * Turns a level record into a finished open-area piece. Six functions with one signature each
 * choose a class, and a single template does the work for them, so the order of the setup steps is
 * the same for all. The finished piece goes to the caller, who owns it as a GameObject.
 */
#include "Glowmarsh/objects/paths/OapBuilders.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/paths/OapCap.h"
#include "Glowmarsh/objects/paths/OapCurve.h"
#include "Glowmarsh/objects/paths/OapEdging.h"
#include "Glowmarsh/objects/paths/OapEntry.h"
#include "Glowmarsh/objects/paths/OapMain.h"
#include "Glowmarsh/objects/paths/OapWiden.h"

namespace {

template <typename Piece>
std::unique_ptr<GameObject> BuildOap(const PieceRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto piece = BeginFromRecord<Piece>(head, context);
    piece->SetState(head.state);
    // The variant has to be set before Load, which chooses the base and decoration models by it. A
    // class without variants keeps the piece's initial 1. For the others, a record's 0 becomes 1
    // unless the class's traits turn that off.
    if (piece->Oap().hasVariant)
        piece->SetVariant(piece->VariantFromRecord(record.variant));
    piece->Load(context.services);
    PlaceFromRecord(*piece, head, context);
    piece->SetEndCaps(record.endCaps != 0);
    return piece;
}

}  // namespace

std::unique_ptr<GameObject> BuildOapCap(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapCap>(record, context);
}

std::unique_ptr<GameObject> BuildOapCurve(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapCurve>(record, context);
}

std::unique_ptr<GameObject> BuildOapEdging(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapEdging>(record, context);
}

std::unique_ptr<GameObject> BuildOapEntry(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapEntry>(record, context);
}

std::unique_ptr<GameObject> BuildOapMain(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapMain>(record, context);
}

std::unique_ptr<GameObject> BuildOapWiden(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildOap<OapWiden>(record, context);
}
