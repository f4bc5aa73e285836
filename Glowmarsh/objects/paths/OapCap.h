#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// A cap of rock over an open area (level type 1022): decoration only, with no floor,
// wall, shadow or outline of its own.
class OapCap final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1510;
    static constexpr int32_t kOffState = 1511;

    OapCap();

protected:
    Hold HoldHero(Vector3&) override { return Hold::Free; }
};
