#pragma once
#include <GL/gl.h>

// Path pieces seen from straight above in a GL test window: world x to the right,
// world z downwards, x from -w to w and z from -h to h filling the window.
namespace TopView {

inline void LookDown(float w, float h)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-w, w, -h, h, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
}

// The window column of world x, and the window row of world z.
inline int ColumnOf(float x, float w, int width)
{
    return static_cast<int>((x + w) / (2.0f * w) * static_cast<float>(width));
}

inline int RowOf(float z, float h, int height)
{
    return static_cast<int>((z + h) / (2.0f * h) * static_cast<float>(height));
}

}  // namespace TopView
