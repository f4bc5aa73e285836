/*
 * Picks the axis and sign of a floor's tilt from the heading and applies it to the current OpenGL
 * matrix.
 */
#include "Glowmarsh/objects/tiles/FloorTilt.h"

#include <GL/gl.h>

FloorTilt FloorTilt::Of(float heading, float signedTilt, bool offGridAboutZ)
{
    if (heading == 0.0f || heading == 180.0f)
        return {signedTilt, false};
    // The match is exact: heading 90 with tilt 15 gives -15 about z, while 360 counts as off-grid.
    if (heading == 90.0f || heading == 270.0f || offGridAboutZ)
        return {-signedTilt, true};
    return {};
}

void FloorTilt::Apply() const
{
    if (angle == 0.0f)
        return;
    if (aboutZ)
        glRotatef(angle, 0.0f, 0.0f, 1.0f);
    else
        glRotatef(angle, 1.0f, 0.0f, 0.0f);
}
