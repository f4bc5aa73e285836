/*
 * Builds up a 3 x 4 matrix from moves and turns, then multiplies each corner by it before OpenGL
 * gets it. Calls combine in the order made, the latest acting on the corner first.
 */
#include "torvStatic/View/CornerPlacement.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

// Each sum in the order OpenGL's matrix code adds it, so that a corner lands where the
// matrix would have put it.
void CornerPlacement::Move(float x, float y, float z)
{
    // The move goes along the axes as already turned: after a 90 degree turn about z, Move(1, 0,
    // 0) shifts corners by about 1 along y.
    for (std::array<float, 4>& row : m_rows)
        row[3] = row[0] * x + row[1] * y + row[2] * z + row[3];
}

void CornerPlacement::Turn(int axis, float degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const float s = std::sin(static_cast<float>(radians)), c = std::cos(static_cast<float>(radians));
    std::array<std::array<float, 3>, 3> turn{};
    if (axis == 0)
        turn = {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    else if (axis == 1)
        turn = {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    else
        turn = {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    for (std::array<float, 4>& row : m_rows) {
        // The copy is needed because each new column mixes all three old ones. The fourth stays,
        // so the turn pivots on the moved origin.
        const std::array<float, 4> was = row;
        for (size_t column = 0; column < 3; ++column)
            row[column] = was[0] * turn[0][column] + was[1] * turn[1][column] + was[2] * turn[2][column];
    }
}

std::array<float, 3> CornerPlacement::Place(float x, float y, float z) const
{
    const auto placed = [&](const std::array<float, 4>& row) { return row[0] * x + row[1] * y + row[2] * z + row[3]; };
    return {placed(m_rows[0]), placed(m_rows[1]), placed(m_rows[2])};
}

void CornerPlacement::Vertex(float x, float y, float z) const
{
    const std::array<float, 3> placed = Place(x, y, z);
    glVertex3f(placed[0], placed[1], placed[2]);
}
