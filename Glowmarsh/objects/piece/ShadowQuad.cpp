/*
 * Draws a textured square from kCorners, scaled by s; the caller binds the texture.
 */
#include "Glowmarsh/objects/piece/ShadowQuad.h"

#include <GL/gl.h>

void ShadowQuad::Draw(float s)
{
    glBegin(GL_QUADS);
    for (const Corner& corner : kCorners) {
        glTexCoord2f(corner.u, corner.v);
        glVertex3f(corner.x * s, 0.0f, corner.z * s);
    }
    glEnd();
}
