/*
 * Draws a smoothed, alpha-blended line and answers bounds and hit queries from a stored box.
 * Drawing refreshes that box through UpdateBox while the queries only read it, so changed end
 * points reach them after the next draw or a direct call to UpdateBox.
 */
#include "torvStatic/Movie/tfShape2DLine.h"

#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <algorithm>

tfShape2DLine::tfShape2DLine()
{
    m_lineStyle = LINE_SOLID;
}

void tfShape2DLine::GetBounds(int& x1, int& y1, int& x2, int& y2) const
{
    // Half the thickness goes on each side: a box from 10 to 20 with thickness 4 gives 8 to 22, of
    // which HitTest accepts 9 to 21 because its comparisons are strict.
    const float half = m_lineThickness / 2;
    x1 = TruncateToInt(m_bounds[0] - half);
    y1 = TruncateToInt(m_bounds[1] - half);
    x2 = TruncateToInt(m_bounds[2] + half);
    y2 = TruncateToInt(m_bounds[3] + half);
}

void tfShape2DLine::UpdateBox()
{
    StoreBounds(std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2), std::max(m_y1, m_y2));
}

void tfShape2DLine::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&)
{
    CornerPlacement place;
    // Moving to the first point before turning makes that point the pivot; the vertices below are
    // relative to it.
    place.Move(m_x1, m_y1, m_z);
    Turn(place);
    UpdateBox();
    ReadySolidDraw();
    GlSwitches::Enable(GlSwitches::kLineSmooth);
    GlSwitches::Enable(GlSwitches::kBlend);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(m_lineThickness);
    glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
    // The line blends by its colour's alpha: at alpha 0 it would change no pixel, so
    // only its state is set, as later elements expect to find it.
    if (m_line[3] > 0.0f) {
        GlSwitches::BeforeDraw(GlSwitches::kLines);
        glBegin(GL_LINES);
        ColourTheRun(m_line);
        SolidTexCoord();
        place.Vertex(0, 0);
        place.Vertex(m_x2, m_y2);
        glEnd();
    }
    GlSwitches::Disable(GlSwitches::kBlend);
    GlSwitches::Disable(GlSwitches::kLineSmooth);
    GlSwitches::Enable(GlSwitches::kTexture2D);
}

void tfShape2DLine::HitTest(int x, int y, std::string& out, InputDevice&)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetBounds(x1, y1, x2, y2);
    out = (x1 < x && x < x2 && y1 < y && y < y2) ? m_name : std::string(kNoHit);
}
