/*
 * Turns a message id into a route. The two broadcast ids are settled before the registry is read;
 * after that the rows are asked in order and the first class that claims the id ends the search,
 * so an id held by two classes goes to the earlier row.
 */
#include "Glowmarsh/core/MessageRoutes.h"

#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/core/MessageIds.h"

namespace {

bool AnyHolds(const std::array<IdRange, 3>& ranges, int32_t id)
{
    // Unused slots keep the default run 0 to -1, which holds no id.
    for (const IdRange& range : ranges)
        if (range.Holds(id))
            return true;
    return false;
}

}  // namespace

MessageRoutes::Kind ClassRoutes::KindOf(int32_t id) const
{
    using Kind = MessageRoutes::Kind;
    if (id == base)
        return Kind::Base;
    if (wholeThenFirst.Holds(id))
        return Kind::WholeThenFirst;
    if (AnyHolds(wholeText, id))
        return Kind::WholeText;
    if (AnyHolds(firstToken, id))
        return Kind::FirstToken;
    return Kind::Refused;
}

MessageRoutes::Route MessageRoutes::Find(int32_t id)
{
    if (id == MessageIds::kReset || id == MessageIds::kBroadcast)
        return {Kind::Broadcast, false, {}};
    for (const GameClass& row : GameClassRegistry::All()) {
        const Kind kind = row.routes.KindOf(id);
        if (kind != Kind::Refused)
            return {kind, kind == Kind::WholeText && row.routes.dropMissingWholeText, row.className};
    }
    return {};
}
