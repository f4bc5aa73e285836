#include "torvStatic/Movie/tfShape2DText.h"

#include "torvStatic/Maths/PolarHelper.h"
#include "torvStatic/Movie/tfFontTables.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

void tfShape2DText::SetFont(std::string_view fontName, Texman& textures, tfFontTables* fonts)
{
    m_fontName = fontName.substr(0, kNameCapacity);
    if (m_fontName.empty())
        return;
    const std::string sheet = m_fontName + ".png";
    SetTexture(textures, sheet, sheet, 1);
    const std::string metrics = m_fontName + ".ftp";
    if (!fonts)
        m_glyphs.ReadMetrics(metrics, metrics);
    else if (const tfGlyphTable* shared = fonts->Read(metrics, metrics))
        m_glyphs = *shared;
}

void tfShape2DText::UpdateBox()
{
    m_width = m_glyphs.MeasureText(m_text);
    m_height = m_glyphs.TextHeight(m_text);
    float left = 0, bottom = 0;
    BoxCorner(m_width, m_height, left, bottom);
    StoreBounds(left, bottom, left + m_width, bottom + m_height);
}

void tfShape2DText::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&)
{
    UpdateBox();
    CornerPlacement place;
    place.Move(m_bounds[0], m_bounds[1], 0);
    Turn(place);
    GlSwitches::Enable(GlSwitches::kTexture2D);
    GlSwitches::BindTexture(GlTexture());
    GlSwitches::Enable(GlSwitches::kBlend);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
    // The letters blend by the colour's alpha: at alpha 0 they would change no pixel,
    // and their font's texture would cost the draw after them a change of texture too
    // (a faded message stands over the HUD every frame), so only the state is set.
    if (m_line[3] > 0.0f)
        m_glyphs.DrawString(m_text, 0, 0, 1.0f, m_line, false, place);
    GlSwitches::Disable(GlSwitches::kTexture2D);
    GlSwitches::Disable(GlSwitches::kBlend);
}

void tfShape2DText::HitTest(int x, int y, std::string& out, InputDevice&)
{
    out = kNoHit;
    if (m_hitTest == 0)
        return;
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (m_roll != 0 && m_alignment == AL_MIDDLELEFT) {
        // Turned texts are tested in their own frame: the point turns back about the position.
        const PolarHelper polar;
        float distance = 0, angle = 0;
        polar.ToPolar(px - m_x, py - m_y, &distance, &angle);
        polar.FromPolar(distance, angle - m_roll, &px, &py);
        px += m_x;
        py += m_y;
    }
    if (m_bounds[0] <= px && px <= m_bounds[2] && m_bounds[1] <= py && py <= m_bounds[3])
        out = m_name;
}
