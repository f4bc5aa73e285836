#include "torvStatic/View/Frustum.h"

#include <GL/gl.h>

#include <cmath>

void Frustum::Update()
{
    Matrix projection{}, modelview{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    UpdateFromMatrices(projection, modelview);
}

void Frustum::UpdateFromMatrices(const Matrix& projection, const Matrix& modelview)
{
    m_projection = projection;
    m_modelview = modelview;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m_clip[4 * r + c] = modelview[4 * r + 0] * projection[c] + modelview[4 * r + 1] * projection[4 + c] +
                                modelview[4 * r + 2] * projection[8 + c] + modelview[4 * r + 3] * projection[12 + c];

    // Column i of the clip matrix is (clip[i], clip[4 + i], clip[8 + i], clip[12 + i]);
    // the fourth is w. Each plane is w plus or minus one of x, y, z.
    const auto plane = [this](int column, float sign) {
        return std::array<float, 4>{m_clip[3] + sign * m_clip[column], m_clip[7] + sign * m_clip[4 + column],
                                    m_clip[11] + sign * m_clip[8 + column], m_clip[15] + sign * m_clip[12 + column]};
    };
    m_planes[kRight] = plane(0, -1.0f);
    m_planes[kLeft] = plane(0, 1.0f);
    m_planes[kBottom] = plane(1, 1.0f);
    m_planes[kTop] = plane(1, -1.0f);
    m_planes[kFar] = plane(2, -1.0f);
    m_planes[kNear] = plane(2, 1.0f);
    for (auto& p : m_planes)
        NormalisePlane(p);
}

bool Frustum::IsSphereVisible(float x, float y, float z, float radius) const
{
    for (const auto& p : m_planes)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] <= -radius)
            return false;
    return true;
}

// A degenerate plane (all zero, before the first update) is left as it is.
void Frustum::NormalisePlane(std::array<float, 4>& plane)
{
    const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    if (length == 0.0f)
        return;
    for (float& value : plane)
        value /= length;
}
