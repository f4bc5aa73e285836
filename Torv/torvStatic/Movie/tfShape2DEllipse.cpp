#include "torvStatic/Movie/tfShape2DEllipse.h"

#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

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
    CornerPlacement place;
    place.Move(m_x, m_y, 0);
    UpdateBox();
    m_spareDepth = m_reservedDepth;
    const float z = m_alignment == AL_TOPLEFT ? m_z : 0.0f;
    place.Move(m_bounds[0] - m_x + m_width / 2, m_bounds[1] - m_y + m_height / 2, z);
    Turn(place);
    // A fill or outline blends by its colour's alpha: at alpha 0 it would change no
    // pixel, so only its state is set, as later elements expect to find it (a movie
    // parks the ellipses it has no use for that way, and the radar's blips out of
    // range and its faded rings).
    const bool fillShows = m_fill[3] > 0.0f;
    const bool lineShows = m_line[3] > 0.0f;
    const std::array<float, 2 * kOutlinePoints> corners = Corners(m_width / 2, m_height / 2);

    if (m_fillStyle == FILL_SOLID) {
        ReadySolidDraw();
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        if (fillShows)
            DrawOutline(GL_TRIANGLE_FAN, corners.data(), nullptr, m_fill, place);
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Enable(GlSwitches::kTexture2D);
    } else if (m_fillStyle == FILL_TEXTURE) {
        glColor4f(m_fill[0], m_fill[1], m_fill[2], m_fill[3]);
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        GlSwitches::BindTexture(GlTexture(), GL_REPEAT);
        GlSwitches::Enable(GlSwitches::kTexture2D);
        if (fillShows)
            DrawOutline(GL_TRIANGLE_FAN, corners.data(), Unit().texCoords.data(), m_fill, place);
        GlSwitches::Disable(GlSwitches::kBlend);
    }

    if (m_lineStyle == LINE_SOLID) {
        glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
        GlSwitches::Enable(GlSwitches::kLineSmooth);
        ReadySolidDraw();
        GlSwitches::Enable(GlSwitches::kBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glLineWidth(m_lineThickness);
        if (lineShows)
            DrawOutline(GL_LINE_LOOP, corners.data(), nullptr, m_line, place);
        GlSwitches::Disable(GlSwitches::kBlend);
        GlSwitches::Enable(GlSwitches::kTexture2D);
    }
}

const tfShape2DEllipse::UnitOutline& tfShape2DEllipse::Unit()
{
    static const UnitOutline unit = [] {
        UnitOutline made;
        for (int i = 0; i < kOutlinePoints; ++i) {
            const float c = std::cos(OutlineAngle(i)), s = std::sin(OutlineAngle(i));
            made.circle[2 * i] = c;
            made.circle[2 * i + 1] = s;
            made.texCoords[2 * i] = c * 0.5f + 0.5f;
            made.texCoords[2 * i + 1] = s * 0.5f + 0.5f;
        }
        return made;
    }();
    return unit;
}

std::array<float, 2 * tfShape2DEllipse::kOutlinePoints> tfShape2DEllipse::Corners(float rx, float ry)
{
    const auto& circle = Unit().circle;
    std::array<float, 2 * kOutlinePoints> corners;
    for (int i = 0; i < kOutlinePoints; ++i) {
        corners[2 * i] = circle[2 * i] * rx;
        corners[2 * i + 1] = circle[2 * i + 1] * ry;
    }
    return corners;
}

// The outline's points in one run, in place, with the colour and (for a solid draw)
// the white texel going with them: set only before the run, either would cost the
// driver a fresh fragment state at each of the radar's blips (see ColourTheRun). A run,
// not a draw from arrays: the driver draws the runs of elements one after another in
// one call, where each draw from arrays is a call of its own.
void tfShape2DEllipse::DrawOutline(unsigned mode, const float* corners, const float* texCoords,
                                   const std::array<float, 4>& colour, const CornerPlacement& place) const
{
    GlSwitches::BeforeDraw(mode == GL_LINE_LOOP ? GlSwitches::kLines : GlSwitches::kFaces);
    glBegin(mode);
    ColourTheRun(colour);
    if (!texCoords)
        SolidTexCoord();
    for (int i = 0; i < kOutlinePoints; ++i) {
        if (texCoords)
            glTexCoord2f(texCoords[2 * i], texCoords[2 * i + 1]);
        place.Vertex(corners[2 * i], corners[2 * i + 1]);
    }
    glEnd();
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
        const int cx = TruncateToInt(Unit().circle[2 * i] * m_width / 2);
        const int cy = TruncateToInt(Unit().circle[2 * i + 1] * m_height / 2);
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
