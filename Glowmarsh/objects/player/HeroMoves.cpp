// Where the hero stands and faces: placing and turning it, the scripts' nudges and
// scripted moves, and the restart point.
#include "Glowmarsh/objects/player/HeroParts.h"

#include "torvStatic/Maths/Vector3.h"

void Hero::SetPosition(float x, float y, float z)
{
    GameObject::SetPosition(x, y, z);
    // Step, Rise, Fall and Drift all move the hero from this point, so it must follow the object's
    // own position; otherwise the next step would start from the old place.
    m_parts->motion.world = Vector3(x, y, z);
}

void Hero::SetHeading(float degrees)
{
    m_parts->motion.SetHeading(degrees);
    GameObject::SetHeading(degrees);
    m_parts->camera.SetHeading(degrees);
}

void Hero::Nudge(const Vector3& by)
{
    if (m_nudgesEnabled)
        SetPosition(m_parts->motion.world.x + by.x, m_parts->motion.world.y + by.y, m_parts->motion.world.z + by.z);
}

void Hero::GlideTo(float x, float y, float z, float ms)
{
    m_parts->script.GlideTo(Position(), Vector3(x, y, z), ms);
    DropPrompts();
}

void Hero::TurnTo(float heading, float ms)
{
    // Starts from the motion's heading, which Turn sums without wrapping: 350 turned by 20 gives
    // 370, not 10.
    m_parts->script.TurnTo(m_parts->motion.heading, heading, ms);
}

void Hero::WalkTo(float x, float y, float z, float ms)
{
    // Drops the speed the controls built up, which Step would otherwise add to the world point
    // when next called.
    m_parts->motion.speed = 0.0f;
    m_parts->script.WalkTo(Position(), Vector3(x, y, z), ms, false);
}

void Hero::RunTo(float x, float y, float z, float ms)
{
    m_parts->motion.speed = 0.0f;
    m_parts->script.WalkTo(Position(), Vector3(x, y, z), ms, true);
}

void Hero::SetRestartPoint(float x, float y, float z, float heading)
{
    m_restart = {x, y, z, heading};
}
