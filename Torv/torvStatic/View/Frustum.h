#pragma once
#include "torvStatic/Maths/Vector3.h"

#include <array>

// The six clip planes of the current view, taken from OpenGL once a frame, and the
// test every object's Render asks before drawing: can this bounding sphere be seen?
// Copied by value into each object pass. Eye, step and target are kept for the
// frame; the visibility test does not use them.
class Frustum {
public:
    enum Plane { kRight, kLeft, kBottom, kTop, kFar, kNear, kPlaneCount };
    using Matrix = std::array<float, 16>;  // OpenGL's column-major order

    void Update();  // reads the projection and modelview matrices of the current context
    void UpdateFromMatrices(const Matrix& projection, const Matrix& modelview);

    // False as soon as the sphere lies wholly outside one plane; touching it from
    // outside counts as outside.
    bool IsSphereVisible(float x, float y, float z, float radius) const;

    void SetEye(const Vector3& eye) { m_eye = eye; }
    void SetStep(const Vector3& step) { m_step = step; }
    void SetTarget(const Vector3& target) { m_target = target; }
    Vector3 GetEye() const { return m_eye; }
    Vector3 GetStep() const { return m_step; }
    Vector3 GetTarget() const { return m_target; }
    const std::array<float, 4>& GetPlane(Plane plane) const { return m_planes[plane]; }

private:
    static void NormalisePlane(std::array<float, 4>& plane);

    Vector3 m_eye, m_step, m_target;
    Matrix m_projection{};
    Matrix m_modelview{};
    Matrix m_clip{};
    std::array<std::array<float, 4>, kPlaneCount> m_planes{};
};
