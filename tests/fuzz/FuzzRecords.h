#pragma once
// What the bodies of the launcher's record files share: a fixed supply of fresh GUIDs
// for new identifiers, and the promise of every record file that an append keeps the
// whole records before it and lands as the last one.
#include "Launcher/RecordFile.h"
#include "Launcher/ScriptedGuids.h"
#include "fuzz/FuzzMovie.h"

#include <vector>

inline ScriptedGuids FuzzGuids()
{
    return ScriptedGuids{ScriptedGuids::Filled(1), ScriptedGuids::Filled(2), ScriptedGuids::Filled(3)};
}

template <typename Record, typename Store>
void RequireAppendKeeps(const Store& store, const Record& added)
{
    std::vector<Record> before;
    store.Load(before);
    size_t index = 0;
    if (store.Append(added, &index) != StoreStatus::Ok)
        return;
    std::vector<Record> after;
    RequireFuzz(store.Load(after) == StoreStatus::Ok, "an append left a partial record");
    RequireFuzz(index == before.size() && after.size() == before.size() + 1, "an append did not land last");
    for (size_t i = 0; i < before.size(); ++i)
        RequireFuzz(after[i].Encode() == before[i].Encode(), "an append changed an earlier record");
    RequireFuzz(after.back().Encode() == added.Encode(), "an appended record does not read back");
}
