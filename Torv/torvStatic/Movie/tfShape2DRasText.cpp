#include "torvStatic/Movie/tfShape2DRasText.h"

#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

void tfShape2DRasText::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&)
{
    if (m_listBase == 0)
        return;  // no lists were ever built for this font
    glColor3f(m_line[0], m_line[1], m_line[2]);
    glRasterPos3f(m_x, m_y, m_z);
    // The element's text is drawn as it stands, cut to the drawing buffer; it is
    // never used as a format, so '%' in a player's name cannot read or write memory.
    const std::string_view drawn = std::string_view(m_text).substr(0, kDrawnCapacity);
    glPushAttrib(GL_LIST_BIT);
    glListBase(m_listBase - 32);
    GlSwitches::BeforeDraw();
    glCallLists(static_cast<GLsizei>(drawn.size()), GL_UNSIGNED_BYTE, drawn.data());
    glPopAttrib();
}

void tfShape2DRasText::ReleaseResources(Texman&, SoundManager&)
{
    if (m_listBase != 0)
        glDeleteLists(m_listBase, kListCount);
    m_listBase = 0;
}
