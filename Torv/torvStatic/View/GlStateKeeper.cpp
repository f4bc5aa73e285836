/*
 * Reads chosen OpenGL switches and values when constructed and sets them back when destroyed, so
 * code in between may change them freely. Read and GiveBack are a pair: what one queries, the
 * other restores. The same OpenGL context must be current at both ends.
 */
#include "torvStatic/View/GlStateKeeper.h"

#include <GL/gl.h>

#include <cassert>

GlStateKeeper::GlStateKeeper(std::initializer_list<uint32_t> switches, std::initializer_list<Value> values)
{
    // Both lists go into storage of kMost entries. Where asserts are compiled out, entries past
    // that are skipped, so they are neither read nor restored.
    assert(switches.size() <= kMost && values.size() <= kMost);
    for (const uint32_t capability : switches)
        if (m_switchCount < kMost)
            m_switches[m_switchCount++] = {capability, glIsEnabled(capability) == GL_TRUE};
    for (const Value value : values)
        if (m_valueCount < kMost)
            m_values[m_valueCount++] = Read(value);
}

GlStateKeeper::~GlStateKeeper()
{
    // Switches go back first, then the values in the order the constructor was given them.
    for (size_t i = 0; i < m_switchCount; ++i) {
        if (m_switches[i].on)
            glEnable(m_switches[i].capability);
        else
            glDisable(m_switches[i].capability);
    }
    for (size_t i = 0; i < m_valueCount; ++i)
        GiveBack(m_values[i]);
}

GlStateKeeper::KeptValue GlStateKeeper::Read(Value value)
{
    KeptValue kept;
    kept.value = value;
    // There is no default case, so a new Value needs a case both here and in GiveBack.
    switch (value) {
    case Value::kDepthFunc:
        glGetIntegerv(GL_DEPTH_FUNC, kept.whole.data());
        break;
    case Value::kDepthMask:
        glGetIntegerv(GL_DEPTH_WRITEMASK, kept.whole.data());
        break;
    case Value::kColourMask:
        // Fills all four numbers, one each for red, green, blue and alpha; the depth queries fill
        // only the first.
        glGetIntegerv(GL_COLOR_WRITEMASK, kept.whole.data());
        break;
    case Value::kTexEnvMode:
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kept.whole.data());
        break;
    case Value::kBoundTexture2D:
        // The binding, like the texture environment mode, belongs to the active texture unit, so
        // the same unit must be active when it is given back.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, kept.whole.data());
        break;
    case Value::kCurrentColour:
        // Read as floats because an integer query would scale the colour to the integer range.
        glGetFloatv(GL_CURRENT_COLOR, kept.colour.data());
        break;
    case Value::kViewport:
        glGetIntegerv(GL_VIEWPORT, kept.whole.data());
        break;
    case Value::kMatrixMode:
        glGetIntegerv(GL_MATRIX_MODE, kept.whole.data());
        break;
    }
    return kept;
}

void GlStateKeeper::GiveBack(const KeptValue& kept)
{
    const std::array<int32_t, 4>& w = kept.whole;
    switch (kept.value) {
    case Value::kDepthFunc:
        glDepthFunc(static_cast<GLenum>(w[0]));
        break;
    case Value::kDepthMask:
        glDepthMask(w[0] ? GL_TRUE : GL_FALSE);
        break;
    case Value::kColourMask:
        glColorMask(w[0] ? GL_TRUE : GL_FALSE, w[1] ? GL_TRUE : GL_FALSE, w[2] ? GL_TRUE : GL_FALSE,
                    w[3] ? GL_TRUE : GL_FALSE);
        break;
    case Value::kTexEnvMode:
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, w[0]);
        break;
    case Value::kBoundTexture2D:
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(w[0]));
        break;
    case Value::kCurrentColour:
        glColor4fv(kept.colour.data());
        break;
    case Value::kViewport:
        glViewport(w[0], w[1], w[2], w[3]);
        break;
    case Value::kMatrixMode:
        glMatrixMode(static_cast<GLenum>(w[0]));
        break;
    }
}
