/*
 * Open enlarges the viewport and pushes a projection scaled down by the same ratio; Close pops it
 * and restores the viewport, so projection pushes and pops in between must balance.
 */
#include "torvStatic/View/WideViewport.h"

#include "torvStatic/View/GlStateKeeper.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Pixels added on each side of a span of `size`: the same on both sides, so the span's
// centre, and with it every pixel, stays where it was.
int Margin(int size, int largest)
{
    // With size 800 and largest 4096 this is min(400, 1648) = 400 a side, 1600 in all; a size at
    // or over the limit gets 0.
    return std::max(0, std::min((WideViewport::kWidening - 1) * size / 2, (largest - size) / 2));
}

}  // namespace

void WideViewport::Open()
{
    if (m_open)
        return;
    GLint window[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, window);
    if (window[2] <= 0 || window[3] <= 0)
        return;
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    const int marginX = Margin(window[2], largest[0]);
    const int marginY = Margin(window[3], largest[1]);
    m_window = {window[0], window[1], window[2], window[3]};
    m_scaleX = static_cast<float>(window[2]) / static_cast<float>(window[2] + 2 * marginX);
    m_scaleY = static_cast<float>(window[3]) / static_cast<float>(window[3] + 2 * marginY);
    // Must be set before the Narrow call below, which does nothing while it is false.
    m_open = true;
    glViewport(window[0] - marginX, window[1] - marginY, window[2] + 2 * marginX, window[3] + 2 * marginY);

    const GlStateKeeper kept{{}, {GlStateKeeper::Value::kMatrixMode}};
    glMatrixMode(GL_PROJECTION);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glPushMatrix();
    glLoadIdentity();
    // Multiplied in before the projection, the scale acts on its result: x and y shrink, by
    // 800/1600 = 0.5 say, while depth and w stay.
    Narrow();
    glMultMatrixf(projection);
}

void WideViewport::Narrow() const
{
    if (m_open)
        glScalef(m_scaleX, m_scaleY, 1.0f);
}

void WideViewport::Close()
{
    if (!m_open)
        return;
    m_open = false;
    {
        const GlStateKeeper kept{{}, {GlStateKeeper::Value::kMatrixMode}};
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
    glViewport(m_window[0], m_window[1], m_window[2], m_window[3]);
}
