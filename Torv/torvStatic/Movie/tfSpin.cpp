/*
 * Draws two child buttons and turns a press held over one of them into a change of the value.
 * HitTest lends Decrement and Increment a scaled-down step, and those two do the arithmetic and
 * the wrapping. Lookup, release, restart and mark resetting are passed on to whichever buttons are
 * present, as either may be missing.
 */
#include "torvStatic/Movie/tfSpin.h"

#include "torvStatic/Input/InputDevice.h"

void tfSpin::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                    Texman& textures, SoundManager& sounds)
{
    if (m_dec)
        m_dec->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
    if (m_inc)
        m_inc->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

void tfSpin::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0)
        return;
    const bool pressed = input.IsMouseButtonDown(1);
    const float step = m_step;
    if (m_dec) {
        m_dec->HitTest(x, y, out, input);
        // A hit is recognised by the button's name in `out`; returning here keeps the increment
        // button from writing over it in the same call.
        if (out == m_dec->Name() && pressed) {
            // With a step of 1 the value moves by 0.02 per call. The full step is put back
            // straight after, so Step() reads the same between calls.
            m_step = step * kHeldStepFactor;
            Decrement();
            m_step = step;
            return;
        }
    }
    if (m_inc) {
        m_inc->HitTest(x, y, out, input);
        if (out == m_inc->Name() && pressed) {
            m_step = step * kHeldStepFactor;
            Increment();
            m_step = step;
        }
    }
}

tfShape* tfSpin::FindElement(std::string_view name)
{
    return FindAmongParts(name, {m_dec.get(), m_inc.get()}, &tfShape::FindElement);
}

tfShape* tfSpin::FindNextElement(std::string_view name)
{
    return FindAmongParts(name, {m_dec.get(), m_inc.get()}, &tfShape::FindNextElement);
}

void tfSpin::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    // Walks the members by address so that reset() can empty them; a second call finds null and
    // releases nothing twice.
    for (auto* button : {&m_dec, &m_inc}) {
        if (*button)
            (*button)->ReleaseResources(textures, sounds);
        button->reset();
    }
}

void tfSpin::Restart()
{
    for (tfButton* button : {m_dec.get(), m_inc.get()})
        if (button)
            button->Restart();
}

void tfSpin::ResetFindMarks()
{
    for (tfButton* button : {m_dec.get(), m_inc.get()})
        if (button)
            button->ResetFindMarks();
}

void tfSpin::Decrement()
{
    m_value -= m_step;
    // Jumps to the far end and drops the excess: with 0..100 and a step of 1, 0.5 becomes -0.5 and
    // then 100. A value exactly on the minimum stays.
    if (m_value < m_minimum)
        m_value = m_maximum;
}

void tfSpin::Increment()
{
    m_value += m_step;
    if (m_value > m_maximum)
        m_value = m_minimum;
}

std::unique_ptr<tfButton> tfSpin::SetDecButton(std::unique_ptr<tfButton> button)
{
    // After the swap the parameter holds the replaced button, which is what goes back to the
    // caller.
    if (button)
        m_dec.swap(button);
    return button;
}

std::unique_ptr<tfButton> tfSpin::SetIncButton(std::unique_ptr<tfButton> button)
{
    if (button)
        m_inc.swap(button);
    return button;
}
