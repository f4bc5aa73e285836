/*
 * Works out one value from 0 to 1 from the hero's depth under the piece, then lets the cinematic
 * and camera tests override it to 1.
 */
#include "Glowmarsh/objects/tiles/SeeThroughFade.h"

#include <algorithm>

#include "Glowmarsh/objects/tiles/TileBox.h"
#include "torvStatic/View/Camera.h"

void SeeThroughFade::Compute(const Vector3& at, const TileBox& box, const Vector3& heroCopy, bool heroInCinematic,
                             const Camera* camera)
{
    if (box.HoldsGround(at, heroCopy, kReach)) {
        if (heroCopy.y < at.y) {
            const float below = at.y - heroCopy.y;
            // The value climbs with depth and then drops to 0 at the limit: 0.5 below gives 0.25,
            // 1.5 gives 0.75. Drawn with alpha 1 - value, that is 0.75 thinning to 0.25.
            m_value = below < kGoneBelow ? below * kPerUnitBelow : 0.0f;
        } else {
            m_value = 1.0f;
        }
        if (heroInCinematic)
            m_value = 1.0f;
        m_value = std::clamp(m_value, 0.0f, 1.0f);
    } else {
        m_value = 1.0f;
    }
    float cameraGround = kNoCamera;
    if (camera) {
        const Vector3 eye = camera->GetEye();
        cameraGround = eye.DistanceTo(Vector3(at.x, eye.y, at.z));
    }
    if (heroCopy.DistanceTo(Vector3(at.x, heroCopy.y, at.z)) < cameraGround)
        m_value = 1.0f;
}
