#pragma once
#include <vector>

#include "tools/mkc3d/C3dWriter.h"

// Twice the face's area, squared, with its corners at `at`: zero for corners on one line,
// a face that draws no pixel and still costs the drawing a triangle's work.
inline float SquaredDoubleArea(const std::vector<C3dVertex>& at, const C3dFace& face)
{
    const C3dVertex &a = at[face.a], &b = at[face.b], &c = at[face.c];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    const float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    return nx * nx + ny * ny + nz * nz;
}
