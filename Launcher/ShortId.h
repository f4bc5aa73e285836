#pragma once
#include "Launcher/GuidSource.h"
#include "Launcher/RecordId.h"

#include <functional>
#include <optional>

// The eight-character identifiers of players, mission runs, score records and online
// accounts: each of a GUID's last eight bytes, mod 36, as "0"-"9" or "A"-"Z".
RecordId ShortIdFromGuid(const Guid& guid);

// A new ShortId from a fresh GUID. One that `isTaken` reports as already in use is
// drawn again, so two records never share an id. Nothing when the source fails or
// every draw was taken.
std::optional<RecordId> MakeShortId(GuidSource& source, const std::function<bool(const RecordId&)>& isTaken = {});
