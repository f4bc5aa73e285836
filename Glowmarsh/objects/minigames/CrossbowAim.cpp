/*
 * Keeps a crossbow's yaw and pitch both as angles and as vectors, and works out where a shot
 * starts and flies. Turn and Tilt advance them by a rate divided by fps, which must be above 0.
 * Fire copies the aim, so that later turning leaves the spear's path alone.
 */
#include "Glowmarsh/objects/minigames/CrossbowAim.h"

#include <algorithm>

void CrossbowAim::Mount(float heading)
{
    m_yaw = heading;
    m_pitch = kStartPitch;
    m_aim = Vector3(0.0f, 0.0f, -1.0f).RotatedY(heading);
    // A rise of 0.5 over 1 is 26.56 degrees, the start pitch.
    m_pitchVector = Vector3(0.0f, 0.5f, -1.0f);
}

bool CrossbowAim::Turn(bool left, bool right, bool ramps, float fps)
{
    // At 60 fps the speed gains 0.0125 an update and is full after 80 updates.
    const float ramp = kRampRate / fps;
    const bool leftHeld = ramps && left;
    m_leftSpeed = leftHeld ? std::min(m_leftSpeed + ramp, 1.0f) : std::max(m_leftSpeed - ramp, 0.0f);
    float turn = kTurnRate / fps * m_leftSpeed;
    m_yaw += turn;
    if (m_yaw > 360.0f)
        m_yaw -= 360.0f;
    m_aim.RotateY(turn);
    const bool rightHeld = ramps && right;
    m_rightSpeed = rightHeld ? std::min(m_rightSpeed + ramp, 1.0f) : std::max(m_rightSpeed - ramp, 0.0f);
    turn = kTurnRate / fps * m_rightSpeed;
    m_yaw -= turn;
    if (m_yaw < 0.0f)
        m_yaw += 360.0f;
    m_aim.RotateY(-turn);
    return leftHeld || rightHeld;
}

bool CrossbowAim::Tilt(bool up, bool down, float fps)
{
    const float step = kTiltRate / fps;
    bool moved = false;
    if (up) {
        m_pitch += step;
        if (m_pitch > kMaxPitch) {
            m_pitch = kMaxPitch;
        } else {
            m_pitchVector.RotateX(step);
            moved = true;
        }
    }
    if (down) {
        m_pitch -= step;
        if (m_pitch < 0.0f) {
            m_pitch = 0.0f;
        } else {
            m_pitchVector.RotateX(-step);
            moved = true;
        }
    }
    return moved;
}

Vector3 CrossbowAim::ShotStart(const Vector3& at) const
{
    return Vector3(at.x, at.y + kBowHeight + kBowReach * m_pitchVector.y, at.z);
}

Vector3 CrossbowAim::ShotDirection() const
{
    // Normalising keeps the spear's speed the same whatever the pitch.
    Vector3 direction(m_aim.x, m_pitchVector.y, m_aim.z);
    direction.Normalise();
    return direction;
}

void CrossbowAim::Fire(const Vector3& at)
{
    m_direction = ShotDirection();
    m_shotYaw = m_yaw;
    m_shotPitch = m_pitch;
    m_spear = ShotStart(at);
}
