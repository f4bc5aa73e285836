#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/OapPiece.h"

// The funnel from a path into an open area (level type 1025): at heading 0 it is 3.8
// half wide at its narrow end (+z, where the path joins) and widens towards -z into the
// open area; the hero is held between its sides and on its floor.
class OapEntry final : public OapPiece {
public:
    static constexpr int32_t kOnState = 1540;
    static constexpr int32_t kOffState = 1541;
    static constexpr float kNarrowHalfWidth = 3.8f;
    static constexpr float kSpread = 0.08f * 2.13975f;
    // Turned to 90 the funnel opens less (its sides keep the path's own 2.0 spread).
    static constexpr float kSpreadAt90 = 0.08f * 2.0f;

    OapEntry();

    // Half the funnel's width `behind` its narrow end, at the heading.
    static float HalfWidth(float heading, float behind);

protected:
    Hold HoldHero(Vector3& hero) override;
};
