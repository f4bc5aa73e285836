/*
 * Keeps the camera's heading, follow distance and side angle, and works out from them where the
 * active camera's eye and look-at point go. Entering mode 1 or 2 starts a glide; after that Follow
 * or Side writes the position directly. FollowHeading turns the stored facing that both views are
 * built from, so it affects the side view too. Follow and Side leave a frozen camera alone.
 */
#include "Glowmarsh/objects/player/HeroCamera.h"

#include <algorithm>

#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr float kLookAtRaise = 1.5f;
constexpr float kFollowLookAtRaise = 2.0f;
// With kEyeRaise this lifts the eye as it falls back: about 4.77 above the hero at distance 4, and
// 5.41 at 6.25.
constexpr float kEyeRaisePerDistance = 0.2857143f;
constexpr float kEyeRaise = 3.625f;
constexpr float kHeadingCatchUp = 0.04f;  // per frame, not scaled by the frame rate

Vector3 Raised(const Vector3& v, float by)
{
    return Vector3(v.x, v.y + by, v.z);
}

}  // namespace

// Null for a missing or frozen camera; Follow and Side then return before changing any distance.
Camera* HeroCamera::Movable(CameraList& cameras)
{
    Camera* camera = cameras.GetActiveCamera();
    return camera && !camera->IsFrozen() ? camera : nullptr;
}

// Sets heading and facing together; FollowHeading later turns both by the same amount, so they
// must not be set apart.
void HeroCamera::SetHeading(float degrees)
{
    m_cameraHeading = degrees;
    m_cameraFacing = Vector3(0.0f, 0.0f, -1.0f).RotatedY(degrees);
}

// The mode changes even when there is no active camera to glide.
void HeroCamera::SetMode1(CameraList& cameras, const Vector3& hero)
{
    m_mode = Mode::Follow;
    Camera* camera = cameras.GetActiveCamera();
    if (!camera)
        return;
    const Vector3 eye = Raised(hero - m_cameraFacing * m_followDistance, m_followDistance / 3.0f + 2.5f);
    const Vector3 target = Raised(hero, kLookAtRaise);
    camera->GlideEyeTo(eye.x, eye.y, eye.z);
    camera->GlideTargetTo(target.x, target.y, target.z);
    camera->SetGlideDuration(kGlideMs);
}

// The cross product with straight down gives a level direction at right angles to the turned
// facing. Height equals the sideways distance, so the eye looks down at about 45 degrees: 15 out
// and 15 up by default.
Vector3 HeroCamera::SideOffset() const
{
    const Vector3 turned = m_cameraFacing.RotatedY(m_sideAngle);
    const Vector3 down(0.0f, -1.0f, 0.0f);
    Vector3 r;
    Vector3::Cross(&r, &turned, &down);
    return Vector3(r.x * m_sideDistance, m_sideDistance, r.z * m_sideDistance);
}

void HeroCamera::SetMode2(CameraList& cameras, const Vector3& hero)
{
    m_mode = Mode::Side;
    Camera* camera = cameras.GetActiveCamera();
    if (!camera)
        return;
    const Vector3 eye = hero + SideOffset();
    const Vector3 target = Raised(hero, kLookAtRaise);
    camera->GlideEyeTo(eye.x, eye.y, eye.z);
    camera->GlideTargetTo(target.x, target.y, target.z);
    camera->SetGlideDuration(kGlideMs);
}

// On the ground modes 3 and 4 also go back to Follow. In the air the order is 1, 2, 3, 1, and mode
// 4 again returns to 1.
void HeroCamera::Cycle(bool grounded)
{
    const Mode last = grounded ? Mode::Side : Mode::HandedOverStill;
    m_mode = m_mode >= last ? Mode::Follow : static_cast<Mode>(static_cast<uint8_t>(m_mode) + 1);
}

// The distance also becomes the minimum, so closing in stops here; the maximum is unchanged.
void HeroCamera::SetFollowDistance(float distance)
{
    m_followDistance = distance;
    m_minFollowDistance = distance;
}

void HeroCamera::FollowHeading(float& heroHeading)
{
    // Both headings shift together to keep their difference. Hero 361 and camera 350 become 1 and
    // -10, still 11 apart, so the camera turns 0.44. Wrapping the hero alone would send the camera
    // the long way round.
    if (heroHeading >= 360.0f) {
        heroHeading -= 360.0f;
        m_cameraHeading -= 360.0f;
    } else if (heroHeading < 0.0f) {
        heroHeading += 360.0f;
        m_cameraHeading += 360.0f;
    }
    const float change = (heroHeading - m_cameraHeading) * kHeadingCatchUp;
    m_cameraHeading += change;
    m_cameraFacing.RotateY(change);
}

Vector3 HeroCamera::FollowEye(const Vector3& hero) const
{
    return Raised(hero - m_cameraFacing * m_followDistance, m_followDistance * kEyeRaisePerDistance + kEyeRaise);
}

void HeroCamera::Follow(CameraList& cameras, const Vector3& hero, float speed, float dt, bool grounded, bool closing)
{
    Camera* camera = Movable(cameras);
    if (!camera)
        return;
    camera->SetTargetXYZ(hero.x, hero.y + kFollowLookAtRaise, hero.z);
    // At speed 4.5 on the ground the camera falls back 1.5 units a second, in the air 1.125.
    if (speed > 0.0f)
        m_followDistance = std::min(m_followDistance + speed * dt * (grounded ? 1.0f / 3.0f : 0.25f),
                                    m_maxFollowDistance);
    // Shrinks in proportion to the present distance, so closing in slows as it gets nearer.
    if (closing)
        m_followDistance = std::max(m_followDistance - m_followDistance * dt * (grounded ? 0.5f : 0.25f),
                                    m_minFollowDistance);
    const Vector3 eye = FollowEye(hero);
    camera->SetEyeXYZ(eye.x, eye.y, eye.z);
}

void HeroCamera::AdjustSide(bool nearer, bool farther, bool left, bool right)
{
    // Steps are per call, not per second. The limit is tested before the step, so the distance can
    // pass it by a fraction of a step.
    if (nearer && m_sideDistance > 5.0f)
        m_sideDistance -= 0.1f;
    if (farther && m_sideDistance < 30.0f)
        m_sideDistance += 0.1f;
    // The turning speed eases in by 4 % of what is left to the top speed: 0, 0.03, 0.0588 and so
    // on.
    if (left || right)
        m_sideAngularSpeed += (m_topSideAngularSpeed - m_sideAngularSpeed) * 0.04f;
    if (left) {
        m_sideAngle += m_sideAngularSpeed;
        if (m_sideAngle >= 360.0f)
            m_sideAngle -= 360.0f;
    }
    if (right) {
        m_sideAngle -= m_sideAngularSpeed;
        if (m_sideAngle < 0.0f)
            m_sideAngle += 360.0f;
    }
}

void HeroCamera::Side(CameraList& cameras, const Vector3& hero)
{
    Camera* camera = Movable(cameras);
    if (!camera)
        return;
    const Vector3 eye = hero + SideOffset();
    camera->SetEyeXYZ(eye.x, eye.y, eye.z);
    camera->SetTargetXYZ(hero.x, hero.y + kLookAtRaise, hero.z);
}

// Drops to the minimum distance at once instead of shrinking over time; the look-at point is not
// touched.
void HeroCamera::CloseIn(CameraList& cameras, const Vector3& hero)
{
    m_followDistance = m_minFollowDistance;
    if (Camera* camera = cameras.GetActiveCamera()) {
        const Vector3 eye = FollowEye(hero);
        camera->SetEyeXYZ(eye.x, eye.y, eye.z);
    }
}
