/*
 * Replaces the projection and modelview outright, with no push, and leaves GL_MODELVIEW as the
 * current matrix mode.
 */
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>

void SetScreenMode2D(int windowWidth, int windowHeight, double nearZ, double farZ)
{
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, nearZ, farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
