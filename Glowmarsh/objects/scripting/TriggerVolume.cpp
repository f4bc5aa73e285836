/*
 * Keeps a box as minimum and maximum offsets from a position and tests points against it. The size
 * setters centre their axis on zero, while TurnCorners reworks the current x and z offsets, so
 * turns add up until a size is set again. The sizes reported stay as they were set, whatever the
 * turns.
 */
#include "Glowmarsh/objects/scripting/TriggerVolume.h"

#include <algorithm>

#include "torvStatic/Maths/PolarHelper.h"

void TriggerVolume::SetSizeX(float size)
{
    m_size.x = size;
    m_minimum.x = -size / 2.0f;
    m_maximum.x = size / 2.0f;
}

void TriggerVolume::SetSizeY(float size)
{
    m_size.y = size;
    m_minimum.y = -size / 2.0f;
    m_maximum.y = size / 2.0f;
}

void TriggerVolume::SetSizeZ(float size)
{
    m_size.z = size;
    m_minimum.z = -size / 2.0f;
    m_maximum.z = size / 2.0f;
}

void TriggerVolume::TurnCorners(float degrees)
{
    const PolarHelper polar;
    float x[2] = {m_minimum.x, m_maximum.x};
    float z[2] = {m_minimum.z, m_maximum.z};
    for (int i = 0; i < 2; ++i) {
        float distance = 0.0f;
        float angle = 0.0f;
        polar.ToPolar(x[i], z[i], &distance, &angle);
        polar.FromPolar(distance, angle + degrees, &x[i], &z[i]);
    }
    // Sorted again because a turn can swap the corners' order: x -2..2 and z -1..1 turned by 90
    // degrees become x -1..1 and z -2..2.
    m_minimum.x = std::min(x[0], x[1]);
    m_maximum.x = std::max(x[0], x[1]);
    m_minimum.z = std::min(z[0], z[1]);
    m_maximum.z = std::max(z[0], z[1]);
}

bool TriggerVolume::BoxHolds(const Vector3& at, const Vector3& point) const
{
    return at.x + m_minimum.x <= point.x && point.x <= at.x + m_maximum.x && at.y + m_minimum.y <= point.y
        && point.y <= at.y + m_maximum.y && at.z + m_minimum.z <= point.z && point.z <= at.z + m_maximum.z;
}
