#pragma once
#include <array>

#include "torvStatic/Maths/Vector3.h"

// The viewer's right and up directions in the current model space: the rows of GL's
// modelview matrix, each normalised (a zero row stays zero). A billboard spanned by
// them faces the camera whatever the matrix has turned or scaled.
struct ViewAxes {
    Vector3 right;
    Vector3 up;

    // Reads the current modelview matrix; needs a current GL context.
    static ViewAxes FromModelview();
    // The corners of the square half across each way, anticlockwise from the lower
    // left as the viewer sees it: the texture's (0,0), (1,0), (1,1), (0,1).
    std::array<Vector3, 4> Corners(float half) const;
};
