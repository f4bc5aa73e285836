#pragma once
#include <GL/gl.h>

// Fog off for a scope (things far ahead that would vanish in it: bats, a flying
// spear), back on after it if it was on before.
class FogOff final {
public:
    FogOff() : m_was(glIsEnabled(GL_FOG)) { glDisable(GL_FOG); }
    ~FogOff()
    {
        if (m_was)
            glEnable(GL_FOG);
    }
    FogOff(const FogOff&) = delete;
    FogOff& operator=(const FogOff&) = delete;

private:
    GLboolean m_was;
};
