/*
 * Takes the viewer's axes from the modelview and spans billboard squares with them.
 */
#include "torvStatic/View/ViewAxes.h"

#include <GL/gl.h>

ViewAxes ViewAxes::FromModelview()
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices column by column, so a row's elements lie four apart.
    ViewAxes axes{Vector3(m[0], m[4], m[8]), Vector3(m[1], m[5], m[9])};
    axes.right.Normalise();
    axes.up.Normalise();
    return axes;
}

std::array<Vector3, 4> ViewAxes::Corners(float half) const
{
    return {(right * -1.0f - up) * half, (right - up) * half, (right + up) * half, (up - right) * half};
}
