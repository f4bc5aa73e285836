#pragma once
#include "torvStatic/Maths/Vector3.h"

// The box and the sphere a trigger tests the hero against, relative to the trigger's
// position. Each size setter makes its axis of the box run from -size/2 to +size/2,
// so a box read from a level file is axis-aligned whatever its heading; only a later
// turn of its corners (TurnCorners) turns it.
class TriggerVolume final {
public:
    void SetSizeX(float size);
    void SetSizeY(float size);
    void SetSizeZ(float size);
    void SetRadius(float radius) { m_radius = radius; }

    float SizeX() const { return m_size.x; }
    float SizeY() const { return m_size.y; }
    float SizeZ() const { return m_size.z; }
    float Radius() const { return m_radius; }
    const Vector3& Minimum() const { return m_minimum; }
    const Vector3& Maximum() const { return m_maximum; }

    // Turns the corners (minimum x, minimum z) and (maximum x, maximum z) about the
    // vertical axis by adding `degrees` to their polar angles, then takes the box the
    // two new points span. Only those two corners turn, so a turn that is not a
    // multiple of 90 degrees yields the bounding box of two points, not of the box.
    void TurnCorners(float degrees);

    // True when the point lies in the box placed at `at`; every face counts as inside.
    bool BoxHolds(const Vector3& at, const Vector3& point) const;

private:
    Vector3 m_size{1.0f, 1.0f, 1.0f};
    float m_radius = 1.0f;
    Vector3 m_minimum{-0.5f, -0.5f, -0.5f};
    Vector3 m_maximum{0.5f, 0.5f, 0.5f};
};
