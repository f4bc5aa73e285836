/*
 * Sends corners and texture coordinates only, counter-clockwise seen from +y; texture, colour and
 * matrix are the caller's to set first.
 */
#include "Glowmarsh/objects/ShadowQuad.h"

#include <GL/gl.h>

void ShadowQuad::Draw(float s)
{
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(s, 0.0f, -s);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-s, 0.0f, -s);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-s, 0.0f, s);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(s, 0.0f, s);
    glEnd();
}
