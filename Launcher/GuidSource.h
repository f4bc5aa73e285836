#pragma once
#include <array>
#include <cstdint>

using Guid = std::array<uint8_t, 16>;

// Where the launcher's fresh GUIDs come from; tests hand in their own bytes.
class GuidSource {
public:
    virtual ~GuidSource() = default;
    // False when no GUID can be made; `out` is then not to be used.
    virtual bool NextGuid(Guid& out) = 0;
};

// Random (version 4) GUIDs from the system's entropy source.
class SystemGuidSource final : public GuidSource {
public:
    bool NextGuid(Guid& out) override;
};
