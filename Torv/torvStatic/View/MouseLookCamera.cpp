#include "torvStatic/View/MouseLookCamera.h"

#include "torvStatic/Input/InputDevice.h"

#include <cmath>

float MouseLookCamera::s_pitch = 0.0f;

namespace {

constexpr float kMouseToAngle = 0.002f;  // radians per pixel off home
constexpr float kTurnGain = 0.02f;       // share of that added to the turning speed per frame
constexpr double kDefaultFps = 60.0;

Vector3 CrossOf(const Vector3& a, const Vector3& b)
{
    Vector3 result;
    Vector3::Cross(&result, &a, &b);
    return result;
}

Vector3 Normalised(Vector3 v)
{
    v.Normalise();
    return v;
}

// Moves the speed towards a new turn only while the turn outruns it.
void Accelerate(float& speed, float delta)
{
    if ((delta > speed && delta > 0.0f) || (delta < speed && delta < 0.0f))
        speed += delta * kTurnGain;
}

}  // namespace

MouseLookCamera::MouseLookCamera()
{
    m_up = Vector3(0.0f, 1.0f, 0.0f);
    m_moveSpeed = 0.1f;
    m_fieldOfView = 60.0f;
}

void MouseLookCamera::Update(double fps, InputDevice* input, bool lockMouseLook)
{
    if (!(fps > 0.0))
        fps = kDefaultFps;
    if (!m_frozen) {
        m_right = Normalised(CrossOf(m_target - m_eye, m_up));
        m_stepDistance = static_cast<float>(m_moveSpeed * 0.016666668 * (60.0 / fps));
        if (input) {
            if (!lockMouseLook && !m_mouseLookLocked)
                ApplyMouseLook(*input);
            HandleMoveKeys(*input);
        }
    }
    AdvanceGlide(fps);  // glides run while frozen: freezing only takes away user control
}

// The home point is set in screen pixels (the middle of the game window on the
// desktop), so the cursor is compared with it in screen pixels as well. Measured from
// the window's corner instead, a cursor at home would never count as at home in a
// window away from (0, 0), and the view would keep turning by itself.
void MouseLookCamera::ApplyMouseLook(InputDevice& input)
{
    const int mx = input.GetMouseX();
    const int my = input.GetMouseY();
    const int hx = input.GetMouseHomeX();
    const int hy = input.GetMouseHomeY();

    if (mx == hx && my == hy) {
        if (m_inertia) {
            m_yawSpeed *= m_inertiaFactor;
            m_pitchSpeed *= m_inertiaFactor;
        } else {
            m_yawSpeed = 0.0f;
            m_pitchSpeed = 0.0f;
        }
        PitchStep();
        YawStep();
        return;
    }
    if (!m_inertia) {
        m_yawSpeed = 0.0f;
        m_pitchSpeed = 0.0f;
    }
    Accelerate(m_yawSpeed, static_cast<float>(hx - mx) * kMouseToAngle);
    Accelerate(m_pitchSpeed, static_cast<float>(hy - my) * kMouseToAngle);
    PitchStep();
    YawStep();
    input.WarpMouseHome();
}

void MouseLookCamera::PitchStep()
{
    s_pitch -= m_pitchSpeed;
    if (s_pitch >= kPitchLimit) {
        s_pitch = kPitchLimit;
        return;
    }
    if (s_pitch <= -kPitchLimit) {
        s_pitch = -kPitchLimit;
        return;
    }
    RotateView(m_pitchSpeed, Normalised(CrossOf(m_target - m_eye, m_up)));
}

void MouseLookCamera::YawStep()
{
    RotateView(m_yawSpeed, Vector3(0.0f, 1.0f, 0.0f));
}

// Turns the view direction about a unit axis; the eye stays put.
void MouseLookCamera::RotateView(float angle, const Vector3& axis)
{
    const Vector3 v = m_target - m_eye;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    const Vector3 turned((c + t * x * x) * v.x + (t * x * y - s * z) * v.y + (t * x * z + s * y) * v.z,
                         (t * x * y + s * z) * v.x + (c + t * y * y) * v.y + (t * y * z - s * x) * v.z,
                         (t * x * z - s * y) * v.x + (t * y * z + s * x) * v.y + (c + t * z * z) * v.z);
    m_target = m_eye + turned;
}

void MouseLookCamera::HandleMoveKeys(const InputDevice& input)
{
    const bool forward = input.IsKeyDown(InputDevice::kActionForward);
    const bool backward = input.IsKeyDown(InputDevice::kActionBackward);
    const bool left = input.IsKeyDown(InputDevice::kActionTurnLeft);
    const bool right = input.IsKeyDown(InputDevice::kActionTurnRight);
    if (!forward && !backward && !left && !right) {
        if (m_strafeSpeed != 0.0f || m_forwardSpeed != 0.0f) {
            Strafe(m_strafeSpeed);  // coasting
            MoveForward(m_forwardSpeed);
        }
        return;
    }
    if (forward)
        MoveForward(m_stepDistance);
    if (backward)
        MoveForward(-m_stepDistance);
    if (left)
        Strafe(-m_stepDistance);
    if (right)
        Strafe(m_stepDistance);
}

void MouseLookCamera::MoveForward(float distance)
{
    const Vector3 direction = Normalised(m_target - m_eye);
    m_eye = m_eye + direction * distance;
    m_target = m_target + direction * distance;
    m_step = direction * distance;
    m_forwardSpeed = m_inertia ? distance * m_inertiaFactor : 0.0f;
}

// Sideways only: the strafe has no vertical part.
void MouseLookCamera::Strafe(float distance)
{
    m_eye.x += distance * m_right.x;
    m_target.x += distance * m_right.x;
    m_eye.z += distance * m_right.z;
    m_target.z += distance * m_right.z;
    m_strafeSpeed = m_inertia ? distance * m_inertiaFactor : 0.0f;
}
