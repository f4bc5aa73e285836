#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// An outside corner of an open area (level type 1028): a quarter disc of rock about the
// piece's corner at +x, +z (at heading 0) with floor round it. The hero is pushed out of
// the rock and held on the floor beyond; close in to the corner nothing holds it. Its
// box reaches 2.0 past the piece on every side. Variants 1, 6, 11 and 16 have no rocks
// on the floor, and a jump passes over them.
class OapWiden final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1570;
    static constexpr int32_t kOffState = 1571;
    static constexpr float kRockFrom = 10.71075f;   // nearer than this nothing holds
    static constexpr float kPushedTo = 14.21075f;   // the rock's face
    static constexpr float kFloorFrom = 12.56075f;  // the floor holds from here on
    static constexpr float kBoxGrow = 2.0f;

    OapWiden();

protected:
    Hold HoldHero(Vector3& hero) override;
};
