#include "torvStatic/Movie/tfShape2DEllipse.h"

#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

float OutlineAngle(int i)
{
    return static_cast<float>(i) * kTwoPi / tfShape2DEllipse::kOutlinePoints;
}

}  // namespace

tfShape2DEllipse::tfShape2DEllipse()
{
    m_fillStyle = FILL_NONE;
}

void tfShape2DEllipse::GetBounds(int& x1, int& y1, int& x2, int& y2) const
{
    TruncatedBounds(x1, y1, x2, y2);
}

void tfShape2DEllipse::UpdateBox()
{
    float left = 0, bottom = 0;
    BoxCorner(m_width, m_height, left, bottom);
    StoreBounds(left, bottom, left + m_width, bottom + m_height);
}

void tfShape2DEllipse::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&)
{
    glPushMatrix();
    glTranslatef(m_x, m_y, 0);
    UpdateBox();
    m_spareDepth = m_reservedDepth;
    const float z = m_alignment == AL_TOPLEFT ? m_z : 0.0f;
    glTranslatef(m_bounds[0] - m_x + m_width / 2, m_bounds[1] - m_y + m_height / 2, z);
    ApplyRotation();
    const Outline outline = MakeOutline(m_width / 2, m_height / 2);
    // A fill blends by its colour's alpha: at alpha 0 it would change no pixel, so only
    // its state is set, as later elements expect to find it (a movie parks the ellipses
    // it has no use for that way).
    const bool fillShows = m_fill[3] > 0.0f;

    if (m_fillStyle == FILL_SOLID) {
        GlSwitches::Disable(GlSwitches::kTexture2D);
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        if (fillShows)
            DrawOutline(GL_TRIANGLE_FAN, outline.corners.data(), nullptr);
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Enable(GlSwitches::kTexture2D);
    } else if (m_fillStyle == FILL_TEXTURE) {
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        GlSwitches::BindTexture(GlTexture(), GL_REPEAT);
        GlSwitches::Enable(GlSwitches::kTexture2D);
        if (fillShows)
            DrawOutline(GL_TRIANGLE_FAN, outline.corners.data(), outline.texCoords.data());
        GlSwitches::Disable(GlSwitches::kBlend);
    }

    if (m_lineStyle == LINE_SOLID) {
        glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
        GlSwitches::Enable(GlSwitches::kLineSmooth);
        GlSwitches::Disable(GlSwitches::kTexture2D);
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glLineWidth(m_lineThickness);
        DrawOutline(GL_LINE_LOOP, outline.corners.data(), nullptr);
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Enable(GlSwitches::kTexture2D);
    }
    glPopMatrix();
}

tfShape2DEllipse::Outline tfShape2DEllipse::MakeOutline(float rx, float ry)
{
    Outline outline;
    for (int i = 0; i < kOutlinePoints; ++i) {
        const float c = std::cos(OutlineAngle(i)), s = std::sin(OutlineAngle(i));
        outline.corners[2 * i] = c * rx;
        outline.corners[2 * i + 1] = s * ry;
        outline.texCoords[2 * i] = c * 0.5f + 0.5f;
        outline.texCoords[2 * i + 1] = s * 0.5f + 0.5f;
    }
    return outline;
}

// One draw of the outline's points from arrays, not a call per point; the client
// arrays are switched off again, as the rest of the movie finds them.
void tfShape2DEllipse::DrawOutline(unsigned mode, const float* corners, const float* texCoords)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    }
    GlSwitches::BeforeDraw();
    glDrawArrays(mode, 0, kOutlinePoints);
    if (texCoords)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Quadrant by quadrant: each outline point spans a box from the position towards it.
void tfShape2DEllipse::HitTest(int x, int y, std::string& out, InputDevice&)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetBounds(x1, y1, x2, y2);
    if (x < x1 || x > x2 || y < y1 || y > y2)
        return;
    const int dx = SubtractSaturated(x, TruncateToInt(m_x));
    const int dy = SubtractSaturated(y, TruncateToInt(m_y));
    for (int i = 0; i < kOutlinePoints; ++i) {
        const int cx = TruncateToInt(std::cos(OutlineAngle(i)) * m_width / 2);
        const int cy = TruncateToInt(std::sin(OutlineAngle(i)) * m_height / 2);
        bool hit = false;
        if (i <= 8)
            hit = 0 <= dx && dx <= cx && 0 <= dy && dy <= cy;
        else if (i <= 17)
            hit = cx <= dx && dx <= 0 && 0 <= dy && dy <= cy;
        else if (i <= 26)
            hit = cx <= dx && dx <= 0 && cy <= dy && dy <= 0;
        else
            hit = 0 <= dx && dx <= cx && cy <= dy && dy <= 0;
        if (hit) {
            out = m_name;
            return;
        }
    }
}

void tfShape2DEllipse::ReleaseResources(Texman& textures, SoundManager&)
{
    ReleaseOwnTextureAlways(textures);
}
