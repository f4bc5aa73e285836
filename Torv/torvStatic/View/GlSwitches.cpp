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

void GlSwitches::BindTexture(uint32_t glName, int32_t wrap)
{
    if (!t_held) {
        glBindTexture(GL_TEXTURE_2D, glName);
        if (wrap != 0) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
        return;
    }
    t_held->wantedTexture = glName;
    t_held->wantedWrap = wrap;
}

void GlSwitches::NoteTextureBound(uint32_t glName)
{
    if (!t_held)
        return;
    t_held->sentTexture = glName;
    t_held->sentWrap = 0;
}

// Deleting the bound texture leaves OpenGL with none bound.
void GlSwitches::NoteTextureDeleted(uint32_t glName)
{
    if (t_held && t_held->sentTexture == glName)
        NoteTextureBound(0);
}

// The wrap belongs to the texture object, and inside the pass only this gives one: what
// the bound texture was given holds until another texture is bound.
void GlSwitches::SendTexture(Held& held)
{
    if (held.wantedTexture != held.sentTexture) {
        glBindTexture(GL_TEXTURE_2D, held.wantedTexture);
        held.sentTexture = held.wantedTexture;
        held.sentWrap = 0;
    }
    if (held.wantedWrap != 0 && held.wantedWrap != held.sentWrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, held.wantedWrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, held.wantedWrap);
        held.sentWrap = held.wantedWrap;
    }
}

void GlSwitches::SendSwitches(Held& held, Primitives drawn)
{
    for (int i = 0; i < kSwitchCount; ++i) {
        if (held.wanted[i] == held.sent[i] || (i == kLineSmooth && drawn != kLines))
            continue;
        Send(static_cast<Switch>(i), held.wanted[i]);
        held.sent[i] = held.wanted[i];
    }
}

void GlSwitches::BeforeDraw(Primitives drawn)
{
    if (!t_held)
        return;
    SendSwitches(*t_held, drawn);
    // A draw without texturing reads no texture: the binding waits for one that does.
    if (t_held->sent[kTexture2D])
        SendTexture(*t_held);
}

GlSwitches::Pass::Pass()
{
    if (t_held)
        return;
    m_outermost = true;
    for (int i = 0; i < kSwitchCount; ++i)
        m_held.wanted[i] = m_held.sent[i] = glIsEnabled(kCapabilities[i]) == GL_TRUE;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    m_held.wantedTexture = m_held.sentTexture = static_cast<uint32_t>(bound);
    t_held = &m_held;
}

GlSwitches::Pass::~Pass()
{
    if (!m_outermost)
        return;
    SendSwitches(m_held, kLines);  // every switch, smooth lines too
    SendTexture(m_held);
    t_held = nullptr;
}
