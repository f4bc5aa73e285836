#include "torvStatic/Movie/tfProgress.h"

#include <algorithm>

void tfProgress::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                        Texman& textures, SoundManager& sounds)
{
    if (!m_bar)
        return;
    const float fraction = m_percent / 100.0f;
    const bool vertical = m_orientation == kVertical;
    // Width (height) and the u (v) of the four corners are shortened for the draw only;
    // with scaled UVs the whole image is squeezed into the shorter bar instead of cut.
    const float length = vertical ? m_bar->Height() : m_bar->Width();
    float coords[4];
    for (int corner = 0; corner < 4; ++corner)
        coords[corner] = vertical ? m_bar->V(corner) : m_bar->U(corner);
    for (int corner = 0; corner < 4 && m_scaledUVs == 0; ++corner) {
        if (vertical)
            m_bar->SetUVCoord(corner, m_bar->U(corner), coords[corner] * fraction);
        else
            m_bar->SetUVCoord(corner, coords[corner] * fraction, m_bar->V(corner));
    }
    vertical ? m_bar->SetHeight(length * fraction) : m_bar->SetWidth(length * fraction);
    m_bar->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    vertical ? m_bar->SetHeight(length) : m_bar->SetWidth(length);
    for (int corner = 0; corner < 4; ++corner) {
        if (vertical)
            m_bar->SetUVCoord(corner, m_bar->U(corner), coords[corner]);
        else
            m_bar->SetUVCoord(corner, coords[corner], m_bar->V(corner));
    }
}

tfShape* tfProgress::FindElement(std::string_view name)
{
    return FindAmongParts(name, {m_bar.get()}, &tfShape::FindElement);
}

tfShape* tfProgress::FindNextElement(std::string_view name)
{
    return FindAmongParts(name, {m_bar.get()}, &tfShape::FindNextElement);
}

void tfProgress::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    if (m_bar)
        m_bar->ReleaseResources(textures, sounds);
    m_bar.reset();
}

void tfProgress::Restart()
{
    if (m_bar)
        m_bar->Restart();
}

// A range of zero (minimum equal to maximum) shows a full bar once the value has
// reached it instead of dividing by zero; the percentage never leaves 0..100, so
// a bar whose minimum is above zero never draws past its own length.
void tfProgress::Step()
{
    m_value = std::min(m_value + m_step, m_maximum);
    const float range = m_maximum - m_minimum;
    const float percent = range > 0.0f ? m_value / range * 100.0f : (m_value >= m_maximum ? 100.0f : 0.0f);
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

void tfProgress::SetPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    m_value = (m_maximum - m_minimum) * m_percent / 100.0f;
}

void tfProgress::SetOrientation(uint8_t orientation)
{
    if (orientation == kHorizontal || orientation == kVertical)
        m_orientation = orientation;
}

std::unique_ptr<tfShape2DRectangle> tfProgress::SetBar(std::unique_ptr<tfShape2DRectangle> bar)
{
    if (bar)
        m_bar.swap(bar);
    return bar;
}
