/*
 * Keeps a crossbow's aim as a yaw angle with a level vector, and a pitch angle with an elevation
 * vector. Mount sets all four, Turn and Tilt move each pair together, and Fire freezes the result,
 * so later aiming does not bend a spear in flight.
 */
#include "Glowmarsh/objects/crossbow/CrossbowAim.h"

#include <algorithm>

CrossbowAim::CrossbowAim(const CrossbowTuning& tuning)
    : m_tuning(tuning),
      m_pitch(tuning.startPitch),
      m_pitchVector(0.0f, tuning.startRise, -1.0f),
      m_leftSpeed(tuning.startSpeed),
      m_rightSpeed(tuning.startSpeed)
{
}

void CrossbowAim::Mount(float heading, float yaw)
{
    m_yaw = yaw;
    m_pitch = m_tuning.startPitch;
    m_aim = Vector3(0.0f, 0.0f, -1.0f).RotatedY(heading);
    m_pitchVector = Vector3(0.0f, m_tuning.startRise, -1.0f);
}

bool CrossbowAim::Turn(bool left, bool right, bool ramps, float fps)
{
    const float up = m_tuning.rampUp / fps;
    const float down = m_tuning.rampDown / fps;
    const bool leftHeld = ramps && left;
    // Each side has its own speed, so a released side coasts on while the other ramps up, and
    // equal speeds cancel out. At 60 frames a second the cavern's speed gains 0.5 / 60 an update,
    // and full speed turns 90 / 60 = 1.5 degrees.
    m_leftSpeed = leftHeld ? std::min(m_leftSpeed + up, 1.0f) : std::max(m_leftSpeed - down, 0.0f);
    float turn = kTurnRate / fps * m_leftSpeed;
    m_yaw += turn;
    if (m_yaw > 360.0f)
        m_yaw -= 360.0f;
    m_aim.RotateY(turn);
    const bool rightHeld = ramps && right;
    m_rightSpeed = rightHeld ? std::min(m_rightSpeed + up, 1.0f) : std::max(m_rightSpeed - down, 0.0f);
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
        // A step past the limit only clamps the angle: the vector keeps its last rotation and the
        // call reports no movement, so holding the key at the stop makes no turning sound.
        if (m_pitch > m_tuning.maxPitch) {
            m_pitch = m_tuning.maxPitch;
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
