#include "Glowmarsh/objects/minigames/PuzzleShadow.h"

#include <GL/gl.h>

#include <cmath>

#include "Glowmarsh/objects/ShadowQuad.h"

float PuzzleShadow::HalfSize(float heroY, float shadowY)
{
    return std::fmin((1.0f - (heroY - shadowY) * kShrink) * kFullHalf, kFullHalf);
}

void PuzzleShadow::Draw(const Mask& mask, const Quad& quad)
{
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glPushMatrix();
    glTranslatef(mask.at.x, mask.at.y, mask.at.z);
    glRotatef(mask.heading, 0.0f, 1.0f, 0.0f);
    glColor4f(mask.colour[0], mask.colour[1], mask.colour[2], mask.colour[3]);
    mask.draw();
    glPopMatrix();

    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, quad.glName);
    glPushMatrix();
    glTranslatef(quad.at.x, quad.at.y, quad.at.z);
    ShadowQuad::Draw(quad.half);
    glPopMatrix();
    glDisable(GL_STENCIL_TEST);
}
