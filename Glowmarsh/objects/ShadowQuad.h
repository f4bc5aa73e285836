#pragma once

// The square every shadow picture is drawn on (the hero's blob shadow, the gems' and
// the creatures' shadows): one GL_QUADS quad in the y = 0 plane of the current matrix,
// half a side `s` about its centre, the picture's top towards -z.
namespace ShadowQuad {
void Draw(float s);
}
