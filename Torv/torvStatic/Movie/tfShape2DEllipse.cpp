#include "torvStatic/Movie/tfShape2DEllipse.h"

#include "torvStatic/Maths/SaturatingInt.h"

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
    const float rx = m_width / 2, ry = m_height / 2;

    if (m_fillStyle == FILL_SOLID) {
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < kOutlinePoints; ++i)
            glVertex2f(std::cos(OutlineAngle(i)) * rx, std::sin(OutlineAngle(i)) * ry);
        glEnd();
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
    } else if (m_fillStyle == FILL_TEXTURE) {
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, GlTexture());
        glEnable(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < kOutlinePoints; ++i) {
            const float c = std::cos(OutlineAngle(i)), s = std::sin(OutlineAngle(i));
            glTexCoord2f(c * 0.5f + 0.5f, s * 0.5f + 0.5f);
            glVertex2f(c * rx, s * ry);
        }
        glEnd();
        glDisable(GL_BLEND);
    }

    if (m_lineStyle == LINE_SOLID) {
        glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
        glEnable(GL_LINE_SMOOTH);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glLineWidth(m_lineThickness);
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < kOutlinePoints; ++i)
            glVertex2f(std::cos(OutlineAngle(i)) * rx, std::sin(OutlineAngle(i)) * ry);
        glEnd();
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
    }
    glPopMatrix();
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
