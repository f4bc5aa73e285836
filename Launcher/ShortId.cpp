#include "Launcher/ShortId.h"

namespace {

// Ids are drawn from 36^8 values; needing more draws than this means the source is broken.
constexpr int kMaxDraws = 32;

}  // namespace

RecordId ShortIdFromGuid(const Guid& guid)
{
    RecordId id{};
    for (size_t i = 0; i < id.size(); ++i) {
        const int v = guid[8 + i] % 36;
        id[i] = static_cast<uint8_t>(v < 10 ? '0' + v : 'A' + (v - 10));
    }
    return id;
}

std::optional<RecordId> MakeShortId(GuidSource& source, const std::function<bool(const RecordId&)>& isTaken)
{
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        Guid guid{};
        if (!source.NextGuid(guid))
            return std::nullopt;
        const RecordId id = ShortIdFromGuid(guid);
        if (!isTaken || !isTaken(id))
            return id;
    }
    return std::nullopt;
}
