#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// The open cave's plain floor (level type 1027), 12.5 x 12.5, one of twelve looks by its
// variant: the hero roams it freely and is held up at its height anywhere over it.
class OapMain final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1560;
    static constexpr int32_t kOffState = 1561;

    OapMain();

protected:
    Hold HoldHero(Vector3& hero) override;
};
