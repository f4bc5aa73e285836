#pragma once
#include "torvStatic/Maths/Vector3.h"

class Camera;
struct TileBox;

// A floor piece that hangs between the camera and the hero fades out so the player
// can see the hero below it: translucent while the hero is less than 2 below it,
// not drawn at all from 2 down, opaque whenever the hero stands at or above it, is
// away from it (more than 3.125 beside its box), is in a cinematic, or is nearer to it
// than the camera is (the piece is then behind the hero, not in front).
class SeeThroughFade final {
public:
    static constexpr float kReach = 3.125f;
    static constexpr float kPerUnitBelow = 0.5f;
    static constexpr float kGoneBelow = 2.0f;
    static constexpr float kNoCamera = 99999.9f;

    // `camera` may be null (no camera: never fades).
    void Compute(const Vector3& at, const TileBox& box, const Vector3& heroCopy, bool heroInCinematic,
                 const Camera* camera);
    // 1 drawn normally, 0 not drawn, between: drawn with alpha 1 - value.
    float Value() const { return m_value; }
    bool IsOpaque() const { return m_value == 1.0f; }
    bool IsTranslucent() const { return m_value > 0.0f && m_value < 1.0f; }

private:
    float m_value = 1.0f;
};
