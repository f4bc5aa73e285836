/*
 * Draws a box as an optional solid or textured fill, followed by an optional outline. Render first
 * recomputes the box from position, size and alignment and stores it; the bounds and hit queries
 * work from the stored box, so a moved rectangle answers for its old place until Render or
 * UpdateBox runs again.
 */
#include "torvStatic/Movie/tfShape2DRectangle.h"

#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#ifndef GL_CLAMP_TO_EDGE
// Some platforms' gl.h stops short of this constant, so it is supplied only where the header lacks
// it.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

tfShape2DRectangle::tfShape2DRectangle()
{
    m_fillStyle = FILL_NONE;
}

void tfShape2DRectangle::GetBounds(int& x1, int& y1, int& x2, int& y2) const
{
    TruncatedBounds(x1, y1, x2, y2);
}

void tfShape2DRectangle::UpdateBox()
{
    float left = 0, bottom = 0;
    BoxCorner(m_width, m_height, left, bottom);
    StoreBounds(left, bottom, left + m_width, bottom + m_height);
}

void tfShape2DRectangle::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&)
{
    CornerPlacement place;
    place.Move(m_x, m_y, m_z);
    Turn(place);
    UpdateBox();
    // The turn comes between the two moves so that it pivots on the position and not on the box's
    // corner. With m_x at 200 and the box starting at 150, this move is -50 across; it needs the
    // bounds that UpdateBox has just stored.
    place.Move(m_bounds[0] - m_x, m_bounds[1] - m_y, 0);
    const float w = m_width, h = m_height;
    // Both fills blend by the fill colour's alpha (a texture is modulated by it): at
    // alpha 0 the quad would touch every pixel it covers and change none, so only its
    // state is set, as later elements expect to find it.
    const bool fillShows = m_fill[3] > 0.0f;

    if (m_fillStyle == FILL_SOLID) {
        ReadySolidDraw();
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        if (fillShows) {
            GlSwitches::BeforeDraw();
            DrawSolidCorners(GL_QUADS, m_fill, w, h, place);
        }
        GlSwitches::Enable(GlSwitches::kTexture2D);
        GlSwitches::Disable(GlSwitches::kBlend);
    } else if (m_fillStyle == FILL_TEXTURE) {
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Clamping keeps filtering at the picture's border from blending in texels of the opposite
        // edge.
        GlSwitches::BindTexture(GlTexture(), GL_CLAMP_TO_EDGE);
        GlSwitches::Enable(GlSwitches::kTexture2D);
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        if (fillShows) {
            GlSwitches::BeforeDraw();
            glBegin(GL_QUADS);
            ColourTheRun(m_fill);
            for (int i = 0; i < 4; ++i) {
                float s = 0, t = 0;
                // The offsets shift all four corners alike, so the picture slides within the box
                // without changing its scale.
                PictureCoordinates(m_u[i] + m_uOffset, m_v[i] + m_vOffset, s, t);
                glTexCoord2f(s, t);
                place.Vertex(corners[i][0], corners[i][1]);
            }
            glEnd();
        }
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Disable(GlSwitches::kTexture2D);
    }

    if (m_lineStyle == LINE_SOLID) {
        glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
        ReadySolidDraw();
        GlSwitches::Enable(GlSwitches::kLineSmooth);
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glLineWidth(m_lineThickness);
        if (m_line[3] > 0.0f) {  // as the fill: an outline of alpha 0 changes no pixel
            GlSwitches::BeforeDraw(GlSwitches::kLines);
            DrawSolidCorners(GL_LINE_LOOP, m_line, w, h, place);
        }
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Disable(GlSwitches::kLineSmooth);
        GlSwitches::Enable(GlSwitches::kTexture2D);
    }
}

void tfShape2DRectangle::DrawSolidCorners(uint32_t mode, const std::array<float, 4>& colour, float w, float h,
                                          const CornerPlacement& place) const
{
    // Colour and texture coordinate are set once, as GL keeps both for the vertices that follow.
    // The corners must go round the box in order: GL_QUADS fills them as one quad, and
    // GL_LINE_LOOP adds the closing edge from (0, h) to (0, 0) itself.
    glBegin(mode);
    ColourTheRun(colour);
    SolidTexCoord();
    place.Vertex(0, 0);
    place.Vertex(w, 0);
    place.Vertex(w, h);
    place.Vertex(0, h);
    glEnd();
}

void tfShape2DRectangle::HitTest(int x, int y, std::string& out, InputDevice&)
{
    BoundsHitTest(x, y, out);
}

void tfShape2DRectangle::ReleaseResources(Texman& textures, SoundManager&)
{
    ReleaseOwnTexture(textures);
}
