// The sequence game's .seq file: the bytes read from memory and from a loose file, which
// must agree, never keep more than 2048 steps or a step outside the icon codes, and
// never give a number that is not finite; then the whole table played past its end.
#include <cmath>
#include <optional>
#include <span>

#include "Glowmarsh/objects/minigames/SequenceTable.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

namespace {

void RequireFinite(const std::optional<float>& value)
{
    RequireFuzz("seq", !value || std::isfinite(*value), "a head field is not a finite number");
}

}  // namespace

void FuzzSequenceFile(std::span<const uint8_t> bytes)
{
    SequenceTable table;
    const SequenceTable::Head head = table.Read(bytes);
    RequireFinite(head.speed);
    RequireFinite(head.timeLimitMs);
    RequireFinite(head.spacing);
    RequireFuzz("seq", table.Count() <= SequenceTable::kCapacity, "more steps than the table holds");
    RequireFuzz("seq", bytes.size() >= SequenceTable::kHeadBytes || table.Count() == 0,
                "steps from a file without its head");

    FuzzFolder::Put("Data/Levels/Fuzz.seq", bytes);
    SequenceTable fromFile;
    const SequenceTable::Head fileHead = fromFile.ReadFile("Data\\Levels\\Fuzz.seq");
    RequireFuzz("seq", fromFile.Count() == table.Count(), "the file and the bytes gave different step counts");
    RequireFuzz("seq", fileHead.speed == head.speed && fileHead.timeLimitMs == head.timeLimitMs &&
                    fileHead.spacing == head.spacing,
                "the file and the bytes gave different heads");
    for (size_t i = 0; i < table.Count(); ++i) {
        RequireFuzz("seq", static_cast<size_t>(table.At(i)) < kSequenceIconCount, "a step outside the icon codes");
        RequireFuzz("seq", fromFile.At(i) == table.At(i), "the file and the bytes gave different steps");
    }
    for (size_t i = 0; i < SequenceTable::kCapacity + 3; ++i)
        RequireFuzz("seq", static_cast<size_t>(table.Next()) < kSequenceIconCount, "play read outside the table");
}
