#pragma once
#include <array>

// Where a drawing's corners go: moved and turned as glTranslatef and glRotatef would
// move OpenGL's matrix, in the same arithmetic, but held here and applied to each corner
// as it is sent, so that OpenGL's matrix stays as it is. The driver draws all the
// corners sent between two changes of its state in one call, and a move of the matrix
// is such a change: the HUD's elements and a tile's gems, each moving it, took a call
// each. A placement never moved nor turned sends the corners as they are.
class CornerPlacement {
public:
    // glTranslatef's move, after whatever the placement holds.
    void Move(float x, float y, float z);
    // glRotatef's turn by `degrees` about the x (0), y (1) or z (2) axis.
    void Turn(int axis, float degrees);
    // A corner in place, and the same sent (glVertex3f).
    std::array<float, 3> Place(float x, float y, float z = 0.0f) const;
    void Vertex(float x, float y, float z = 0.0f) const;

private:
    // The rows of a 3 x 4 matrix: the turn in the first three columns, the move in the last.
    std::array<std::array<float, 4>, 3> m_rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
};
