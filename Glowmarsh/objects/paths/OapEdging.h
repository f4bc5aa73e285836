#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// The wall along an open area's edge (level type 1024): at heading 0 its rock stands on
// the -x side and keeps the hero 4.6 from the centre line. It is never a floor: the
// floor beside it comes from another piece. Variants 2 to 5 add rocks; variant 1 is low
// enough to jump over.
class OapEdging final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1530;
    static constexpr int32_t kOffState = 1531;
    static constexpr float kWallLine = 4.6f;

    OapEdging();

protected:
    Hold HoldHero(Vector3& hero) override;
};
