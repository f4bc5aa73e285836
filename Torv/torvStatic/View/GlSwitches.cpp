#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

namespace {

constexpr std::array<GLenum, GlSwitches::kSwitchCount> kCapabilities{GL_TEXTURE_2D, GL_BLEND, GL_LINE_SMOOTH};

}  // namespace

thread_local GlSwitches::Held* GlSwitches::t_held = nullptr;

void GlSwitches::Send(Switch which, bool on)
{
    if (on)
        glEnable(kCapabilities[which]);
    else
        glDisable(kCapabilities[which]);
}

void GlSwitches::Set(Switch which, bool on)
{
    if (t_held)
        t_held->wanted[which] = on;
    else
        Send(which, on);
}

void GlSwitches::BeforeDraw()
{
    if (!t_held)
        return;
    for (int i = 0; i < kSwitchCount; ++i) {
        if (t_held->wanted[i] == t_held->sent[i])
            continue;
        Send(static_cast<Switch>(i), t_held->wanted[i]);
        t_held->sent[i] = t_held->wanted[i];
    }
}

GlSwitches::Pass::Pass()
{
    if (t_held)
        return;
    m_outermost = true;
    for (int i = 0; i < kSwitchCount; ++i)
        m_held.wanted[i] = m_held.sent[i] = glIsEnabled(kCapabilities[i]) == GL_TRUE;
    t_held = &m_held;
}

GlSwitches::Pass::~Pass()
{
    if (!m_outermost)
        return;
    BeforeDraw();
    t_held = nullptr;
}
