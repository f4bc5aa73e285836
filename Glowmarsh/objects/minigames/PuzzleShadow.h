#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "torvStatic/Maths/Vector3.h"

// The hero's round shadow on a puzzle's own floor, clipped to the pixels of the models
// the game names as its mask, so it never hangs over the puzzle's edge. It shows while
// the hero is over the game's walkway or just beside it, under him on the game's floor.
// The game follows the hero in Collide and draws it in its blended pass; depth test and
// blending stay as the pass has them.
class PuzzleShadow final {
public:
    static constexpr float kFullHalf = 0.85f;  // half the quad's side at the floor
    static constexpr float kShrink = 0.125f;   // of the size lost for each unit the hero rises
    // Where it shows: the walkway widened by kZoneMargin on every side, from kZoneBelow
    // under the game's position to kZoneAbove over it; kLift over the game's floor.
    static constexpr float kZoneMargin = 0.85f;
    static constexpr float kZoneBelow = 0.5f;
    static constexpr float kZoneAbove = 7.5f;
    static constexpr float kLift = 0.05f;

    // Where and how the mask is drawn: the game's transform and colour, and the models.
    struct Mask {
        Vector3 at;
        float heading = 0.0f;
        std::array<float, 4> colour{};
        std::function<void()> draw;
    };
    // The shadow picture's quad: its texture, its centre in the level and half its side.
    struct Quad {
        uint32_t glName = 0;
        Vector3 at;
        float half = 0.0f;
    };

    // The quad's half side for a hero at heroY over a shadow at shadowY: kFullHalf at
    // the shadow's height and below, smaller above (no lower bound: far above it turns
    // inside out, which a game may clamp).
    static float HalfSize(float heroY, float shadowY);
    // Draws the mask into the stencil buffer, then the quad only where the mask drew.
    static void Draw(const Mask& mask, const Quad& quad);
    // When it shows, draws it over a puzzle at `placement`: the mask is what `maskModels`
    // draws there in the puzzle's colour, the quad the picture `glName`, `raise` over its place.
    void DrawOver(const PiecePlacement& placement, uint32_t glName, float raise,
                  const std::function<void()>& maskModels) const;

    // Collide's step for a game at `at` laid on `walk`: `seen` is the hero as he came
    // (his height sizes the shadow), `kept` where the walkway left him (the shadow
    // stands under him there).
    void Follow(const PuzzleBox& walk, const Vector3& at, const Vector3& seen, const Vector3& kept);
    // Not shown, wherever the hero is (a game without its models).
    void Hide() { m_shown = false; }
    // After a step of the game's eased move: under the hero as last seen, on the floor
    // of the game now at `at`.
    void FollowMove(const Vector3& at);
    bool Shown() const { return m_shown; }
    const Vector3& At() const { return m_at; }
    // The quad of the shadow picture `glName` as it stands, `raise` over its place.
    Quad QuadOf(uint32_t glName, float raise = 0.0f) const;

private:
    Vector3 m_seen;
    Vector3 m_at;
    bool m_shown = false;
};
