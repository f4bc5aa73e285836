#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// An inside corner of an open area (level type 1023): its floor is a quarter disc about
// the piece's corner at -x, +z (at heading 0), rock beyond. The hero is held on the disc
// and pulled back from its rim; past the rock's far side there is no floor. Variants 1,
// 6, 11 and 16 have no rocks on the rim, and a jump passes over them.
class OapCurve final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1520;
    static constexpr int32_t kOffState = 1521;
    static constexpr int32_t kStartState = 1511;  // never accepted by SetState
    static constexpr float kRim = 10.83575f;      // where the hero is held back to
    static constexpr float kFloorEnd = 13.21075f; // no floor from here on
    static constexpr float kBoxTop = 5.5f;

    OapCurve();

protected:
    Hold HoldHero(Vector3& hero) override;
};
