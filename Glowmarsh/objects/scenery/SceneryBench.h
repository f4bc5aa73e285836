#pragma once
#include "Glowmarsh/objects/scenery/SceneryProp.h"

// The bench (level type 1500): a prop whose footprint is a stadium 2.5 wide and 5 long
// along its length (z at headings 0 and 180, x at 90 and 270; at any other heading it
// has none), that a hero at the bench's own floor level is pushed out of, and whose
// seat, 0.6 above its base, catches a hero coming down onto it and holds him there
// until he rises above it or leaves the footprint. It turns in steps of 11.25 degrees.
//
// Whether the hero came from above the seat is one height shared by every bench, the
// hero's height when a bench last saw him in its footprint without seating him: a
// hero stepping from one bench onto the next lands as he would on the first.
class SceneryBench final : public SceneryProp {
public:
    static constexpr float kHalfWidth = 1.25f;
    static constexpr float kHalfLength = 2.5f;
    static constexpr float kEndOffset = 1.25f;
    static constexpr float kSeatHeight = 0.6f;
    static constexpr float kTurnStep = 11.25f;

    explicit SceneryBench(const SceneryContent::Prop& row) : SceneryProp(row) {}

    // Pushes the hero at floor level out of the footprint, or seats one coming down
    // onto the seat (true: the hero stands on the bench).
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void TurnBackward() override;
    void TurnForward() override;

    static float LastHeroHeight() { return s_lastHeroHeight; }

private:
    void PushOutOfFootprint(Vector3& hero, bool lengthAlongZ) const;

    // Shared by every bench for the program's life, as the seat's rule needs.
    static inline float s_lastHeroHeight = 0.0f;
};
