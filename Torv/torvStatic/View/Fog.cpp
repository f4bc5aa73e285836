/*
 * Mirrors OpenGL's fog settings: each setter checks or limits its value, stores it and sends it
 * on. Start and end are tied together, since setting one can change the other.
 */
#include "torvStatic/View/Fog.h"

#include <GL/gl.h>

#include <algorithm>

void Fog::Enable()
{
    glEnable(GL_FOG);
    m_enabled = true;
}

void Fog::Disable()
{
    glDisable(GL_FOG);
    m_enabled = false;
}

void Fog::SetColour(float r, float g, float b, float a)
{
    m_colour = {r, g, b, a};
    glFogfv(GL_FOG_COLOR, m_colour.data());
}

void Fog::SetDensity(float density)
{
    m_density = std::clamp(density, 0.0f, 1.0f);
    glFogf(GL_FOG_DENSITY, m_density);
}

void Fog::SetStart(float start)
{
    start = std::max(start, 0.0f);
    // With start 10 and end 50, SetStart(80) leaves start 50 and end 80. Order matters on a new
    // Fog, where both are 0: SetStart(10) then SetEnd(50) gives 0 and 50, while the end first
    // gives 10 and 50.
    if (start > m_end) {
        std::swap(start, m_end);
        glFogf(GL_FOG_END, m_end);  // the swapped end must reach OpenGL too
    }
    m_start = start;
    glFogf(GL_FOG_START, m_start);
}

void Fog::SetEnd(float end)
{
    end = std::max(end, 0.0f);
    if (end < m_start) {
        std::swap(end, m_start);
        glFogf(GL_FOG_START, m_start);  // the swapped start must reach OpenGL too
    }
    m_end = end;
    glFogf(GL_FOG_END, m_end);
}

void Fog::SetMode(int32_t mode)
{
    GLint glMode = 0;
    switch (mode) {
    case kLinear: glMode = GL_LINEAR; break;
    case kExponential: glMode = GL_EXP; break;
    case kSquaredExponential: glMode = GL_EXP2; break;
    // Leaving before the store keeps the old mode both here and in OpenGL.
    default: return;
    }
    m_mode = mode;
    glFogi(GL_FOG_MODE, glMode);
}

void Fog::SetHint(int32_t hint)
{
    GLenum glHintMode = 0;
    switch (hint) {
    case kNicest: glHintMode = GL_NICEST; break;
    case kFastest: glHintMode = GL_FASTEST; break;
    case kDontCare: glHintMode = GL_DONT_CARE; break;
    default: return;
    }
    m_hint = hint;
    glHint(GL_FOG_HINT, glHintMode);
}
