/*
 * Draws a scroll bar from its parts and turns pointer input into a percentage and a value.
 * Geometry is read from the buttons' boxes: UpdateBoxes has to succeed before FreeTrack,
 * ThumbLength or ThumbStart, which use the buttons unchecked. HitTest leads either to Scroll,
 * which changes the value first and then moves the thumb to match, or to Drag, which moves the
 * thumb first and takes the percentage from where it lands. Render stores the thumb's offset for
 * the current percentage, and Scroll moves the thumb by the difference from it.
 */
#include "torvStatic/Movie/tfScrollBar.h"

#include "torvStatic/Input/InputDevice.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kLow = 0;   // index of the low coordinate of a box along an axis
constexpr int kHigh = 2;  // of the high one

// The stored box is x1, y1, x2, y2, so adding 1 switches from x to y: the high edge is element 2
// across and element 3 upwards.
float Edge(const tfButton& button, bool vertical, int which)
{
    return button.StoredBounds()[static_cast<size_t>(which + (vertical ? 1 : 0))];
}

}  // namespace

bool tfScrollBar::UpdateBoxes()
{
    if (!m_dec || !m_inc || !m_thumb)
        return false;
    m_dec->UpdateBounds();
    m_inc->UpdateBounds();
    m_thumb->UpdateBounds();
    return true;
}

tfScrollBar::Track tfScrollBar::FreeTrack() const
{
    const bool vertical = m_orientation == kVertical;
    Track track;
    // With the decrement button at 100..120 and the increment one at 300..320 the free track is
    // 120..300. Swapped, they give the same track with incrementHigh false; boxes that just touch
    // count as false too, since the comparison is strict.
    track.incrementHigh = Edge(*m_inc, vertical, kLow) > Edge(*m_dec, vertical, kHigh);
    const tfButton& low = track.incrementHigh ? *m_dec : *m_inc;
    const tfButton& high = track.incrementHigh ? *m_inc : *m_dec;
    track.low = Edge(low, vertical, kHigh);
    track.high = Edge(high, vertical, kLow);
    return track;
}

float tfScrollBar::ThumbLength() const
{
    const bool vertical = m_orientation == kVertical;
    return Edge(*m_thumb, vertical, kHigh) - Edge(*m_thumb, vertical, kLow);
}

float tfScrollBar::ThumbStart() const
{
    return Edge(*m_thumb, m_orientation == kVertical, kLow);
}

void tfScrollBar::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                         Texman& textures, SoundManager& sounds)
{
    glPushMatrix();
    if (m_track)
        m_track->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    if (m_dec)
        m_dec->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    if (m_inc)
        m_inc->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    if (m_thumb)
        m_thumb->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    if (UpdateBoxes()) {
        const Track track = FreeTrack();
        const float room = std::max(0.0f, track.high - track.low - ThumbLength());
        // Both offsets get the same length, as Scroll reads only the one of the bar's axis: a room
        // of 160 at 50 % gives 80.
        m_thumbOffsetX = m_thumbOffsetY = m_percent / 100.0f * room;
    }
    glPopMatrix();
}

// The buttons answer first; a press on the thumb starts a drag that lasts while the
// left button stays down, wherever the pointer goes.
void tfScrollBar::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0)
        return;
    // The result can be ignored: each button is checked for null below, and Drag asks again.
    UpdateBoxes();
    const bool pressed = input.IsMouseButtonDown(1);
    const float step = m_step;
    if (m_dec) {
        m_dec->HitTest(x, y, out, input);
        if (out == m_dec->Name() && pressed) {
            // A held button scrolls at each call by a fiftieth of the step: a step of 10 changes
            // the value by 0.2. Returning at once keeps this button's name in out, which the next
            // hit tests would be given to write.
            Scroll(-step * kHeldStepFactor);
            return;
        }
    }
    if (m_inc) {
        m_inc->HitTest(x, y, out, input);
        if (out == m_inc->Name() && pressed) {
            Scroll(step * kHeldStepFactor);
            return;
        }
    }
    if (m_thumb) {
        m_thumb->HitTest(x, y, out, input);
        if (out == m_thumb->Name() && pressed)
            m_dragging = 1;
    }
    if (m_dragging == 0)
        return;
    // The release is noticed at the first call with the button up, which ends the drag without a
    // last move.
    if (!pressed) {
        m_dragging = 0;
        return;
    }
    Drag(x, y);
}

void tfScrollBar::Drag(int x, int y)
{
    if (!UpdateBoxes())
        return;
    const bool vertical = m_orientation == kVertical;
    const float pointer = static_cast<float>(vertical ? y : x);
    // Read before the thumb moves, so that start + move below is its new low edge.
    const float start = ThumbStart();
    const float length = ThumbLength();
    const Track track = FreeTrack();
    // The thumb's centre follows the pointer but never leaves the free track.
    float move = pointer - (start + length / 2.0f);
    move = std::min(move, track.high - (start + length));
    // The low limit comes last, so it wins when the thumb is longer than the track. With a track
    // of 120..300, a thumb at 120..140 and the pointer at 210, the move is 80 and the percentage
    // 80 / 160, or 50.
    move = std::max(move, track.low - start);
    MoveThumb(move);
    const float room = track.high - track.low - length;
    // A thumb as long as the free track has nowhere to go: it stands at 0 %.
    float percent = room > 0.0f ? (start + move - track.low) / room * 100.0f : 0.0f;
    // Percentages count from the decrement button's end: with that button on the high side, 25 %
    // from the low end becomes 75 %.
    if (!track.incrementHigh)
        percent = 100.0f - percent;
    SetPercent(percent);
    // Scroll clears this mark, so it stands for a drag and not for a step.
    m_changed = 1;
}

void tfScrollBar::MoveThumb(float along)
{
    if (m_orientation == kVertical)
        m_thumb->MoveBy(0.0f, along);
    else
        m_thumb->MoveBy(along, 0.0f);
}

void tfScrollBar::ScrollDown()
{
    Scroll(-m_step);
}

void tfScrollBar::ScrollUp()
{
    Scroll(m_step);
}

// A range of zero keeps the percentage at 0 rather than dividing by it.
void tfScrollBar::Scroll(float signedStep)
{
    m_value = signedStep < 0 ? std::max(m_value + signedStep, m_minimum) : std::min(m_value + signedStep, m_maximum);
    const float range = m_maximum - m_minimum;
    m_percent = range > 0.0f ? std::clamp(m_value / range * 100.0f, 0.0f, 100.0f) : 0.0f;
    m_changed = 0;
    // Without all three buttons the value and percentage have still changed; only the thumb is
    // left alone.
    if (!UpdateBoxes())
        return;
    const Track track = FreeTrack();
    const float room = std::max(0.0f, track.high - track.low - ThumbLength());
    const float target = m_percent / 100.0f * room;
    float& offset = m_orientation == kVertical ? m_thumbOffsetY : m_thumbOffsetX;
    // The offset counts from the decrement button's end. Going from 80 to 88 moves the thumb by
    // +8, or by -8 where the increment button lies on the low side.
    MoveThumb(track.incrementHigh ? target - offset : offset - target);
    offset = target;
}

tfShape* tfScrollBar::FindElement(std::string_view name)
{
    return FindAmongParts(name, {m_dec.get(), m_inc.get(), m_thumb.get()}, &tfShape::FindElement);
}

tfShape* tfScrollBar::FindNextElement(std::string_view name)
{
    return FindAmongParts(name, {m_dec.get(), m_inc.get(), m_thumb.get()}, &tfShape::FindNextElement);
}

void tfScrollBar::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    // Goes through the owning pointers, so that each button can be destroyed once its resources
    // are given back; UpdateBoxes then returns false until new buttons are set.
    for (auto* button : {&m_dec, &m_inc, &m_thumb}) {
        if (*button)
            (*button)->ReleaseResources(textures, sounds);
        button->reset();
    }
    if (m_track)
        m_track->ReleaseResources(textures, sounds);
    m_track.reset();
}

void tfScrollBar::Restart()
{
    for (tfButton* button : {m_dec.get(), m_inc.get(), m_thumb.get()})
        if (button)
            button->Restart();
}

void tfScrollBar::ResetFindMarks()
{
    for (tfButton* button : {m_dec.get(), m_inc.get(), m_thumb.get()})
        if (button)
            button->ResetFindMarks();
}

// Changes the numbers only: Drag has already moved the thumb when it calls this.
void tfScrollBar::SetPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    m_value = (m_maximum - m_minimum) * m_percent / 100.0f;
}

std::unique_ptr<tfButton> tfScrollBar::SetDecButton(std::unique_ptr<tfButton> button)
{
    if (button)
        m_dec.swap(button);
    return button;
}

std::unique_ptr<tfButton> tfScrollBar::SetIncButton(std::unique_ptr<tfButton> button)
{
    if (button)
        m_inc.swap(button);
    return button;
}

std::unique_ptr<tfButton> tfScrollBar::SetThumb(std::unique_ptr<tfButton> button)
{
    if (!button)
        return nullptr;
    m_thumb.swap(button);
    m_thumbOffsetX = m_thumb->StoredBounds()[2];
    m_thumbOffsetY = m_thumb->StoredBounds()[1];
    return button;
}

std::unique_ptr<tfShape2DRectangle> tfScrollBar::SetTrack(std::unique_ptr<tfShape2DRectangle> track)
{
    if (track)
        m_track.swap(track);
    return track;
}
