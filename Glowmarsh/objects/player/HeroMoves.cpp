// Where the hero stands and faces: placing and turning it, the scripts' nudges and
// scripted moves, and the restart point.
#include "Glowmarsh/objects/player/Hero.h"

#include "torvStatic/Maths/Vector3.h"

void Hero::SetPosition(float x, float y, float z)
{
    GameObject::SetPosition(x, y, z);
    m_motion.world = Vector3(x, y, z);
}

void Hero::SetHeading(float degrees)
{
    m_motion.SetHeading(degrees);
    GameObject::SetHeading(degrees);
    m_camera.SetHeading(degrees);
}

void Hero::Nudge(const Vector3& by)
{
    if (m_nudgesEnabled)
        SetPosition(m_motion.world.x + by.x, m_motion.world.y + by.y, m_motion.world.z + by.z);
}

void Hero::GlideTo(float x, float y, float z, float ms)
{
    m_script.GlideTo(Position(), Vector3(x, y, z), ms);
    DropPrompts();
}

void Hero::TurnTo(float heading, float ms)
{
    m_script.TurnTo(m_motion.heading, heading, ms);
}

void Hero::WalkTo(float x, float y, float z, float ms)
{
    m_motion.speed = 0.0f;
    m_script.WalkTo(Position(), Vector3(x, y, z), ms, false);
}

void Hero::RunTo(float x, float y, float z, float ms)
{
    m_motion.speed = 0.0f;
    m_script.WalkTo(Position(), Vector3(x, y, z), ms, true);
}

void Hero::SetRestartPoint(float x, float y, float z, float heading)
{
    m_restart = {x, y, z, heading};
}
