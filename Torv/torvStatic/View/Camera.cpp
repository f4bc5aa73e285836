#include "torvStatic/View/Camera.h"

#include "torvStatic/Maths/CosineEase.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr float kWidestView = 180.0f;

Vector3 Lerp(const Vector3& from, const Vector3& to, float k)
{
    return from + (to - from) * k;
}

}  // namespace

void Camera::Update(double, InputDevice*, bool) {}

void Camera::Apply() const
{
    glLoadIdentity();
    gluLookAt(m_eye.x, m_eye.y, m_eye.z, m_target.x, m_target.y, m_target.z, m_up.x, m_up.y, m_up.z);
}

void Camera::SetFieldOfView(float degrees)
{
    if (degrees <= 0.0f)
        return;
    m_fieldOfView = degrees > kWidestView ? kWidestView : degrees;
}

void Camera::GlideEyeTo(float x, float y, float z)
{
    m_glideEyeStart = m_eye;
    m_glideEyeEnd = Vector3(x, y, z);
    m_gliding = true;
}

void Camera::GlideTargetTo(float x, float y, float z)
{
    m_glideTargetStart = m_target;
    m_glideTargetEnd = Vector3(x, y, z);
    m_gliding = true;
}

void Camera::SetGlideDuration(float ms)
{
    m_glideElapsedMs = 0.0f;
    m_glideDurationMs = ms > 0.0f ? ms : 1.0f;
}

// The glide stops at the update where its time is up, without a last step: the
// position stays the one of the update before, just short of the end.
void Camera::AdvanceGlide(double fps)
{
    if (!m_gliding)
        return;
    if (m_glideElapsedMs >= m_glideDurationMs) {
        m_gliding = false;
        m_glideElapsedMs = 0.0f;
        return;
    }
    const float k = CosineEase::Factor(m_glideElapsedMs / m_glideDurationMs);
    m_eye = Lerp(m_glideEyeStart, m_glideEyeEnd, k);
    m_target = Lerp(m_glideTargetStart, m_glideTargetEnd, k);
    m_glideElapsedMs += static_cast<float>(1000.0 / fps);
}
