/*
 * Switches between an unchecked and a checked element list when pressed. HitTest asks only the
 * shown list, and m_armed carries over from test to test so that a held button toggles once.
 * SetState keeps the state and the checked flag in step, while searches, restarts and releases
 * cover both lists.
 */
#include "torvStatic/Movie/tfCheckBox.h"

#include "Base/AsciiCase.h"
#include "torvStatic/Input/InputDevice.h"

const tfElementList* tfCheckBox::Current() const
{
    if (m_state == STATE_UP)
        return &m_up;
    return m_state == STATE_DOWN ? &m_down : nullptr;
}

void tfCheckBox::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                        Texman& textures, SoundManager& sounds)
{
    if (const tfElementList* list = Current())
        list->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

void tfCheckBox::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0)
        return;
    std::string answer(kNoHit);
    if (const tfElementList* list = Current()) {
        for (const auto& element : list->Elements()) {
            if (element->HitTestFlag() != 1)
                continue;
            element->HitTest(x, y, answer, input);
            // The first element to answer ends the search.
            if (answer != kNoHit)
                break;
        }
    }
    const bool answered = answer != kNoHit;
    const bool pressed = input.IsMouseButtonDown(1);
    if (!answered || answer.empty() || !pressed) {
        // The first test with the button down toggles, reports the name and disarms. While the
        // button stays down over the box, later tests write nothing to out.
        out = kNoHit;
    } else if (m_armed != 0) {
        SetState(m_state == STATE_UP ? STATE_DOWN : STATE_UP);
        out = m_name;
        m_armed = 0;
    }
    // Arming needs the pointer over the box with the button up. After a release elsewhere, the box
    // stays disarmed until the pointer comes back over it unpressed.
    if (answered && !pressed)
        m_armed = 1;
}

tfShape* tfCheckBox::FindElement(std::string_view name)
{
    if (EqualsIgnoreCase(m_name, name))
        return this;
    if (tfShape* found = m_up.Find(name))
        return found;
    return m_down.Find(name);
}

tfShape* tfCheckBox::FindNextElement(std::string_view name)
{
    if (EqualsIgnoreCase(m_name, name))
        return this;
    // The up list is searched to its end before the down list.
    if (tfShape* found = m_up.FindNext(name))
        return found;
    return m_down.FindNext(name);
}

void tfCheckBox::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    m_up.Release(textures, sounds);
    m_down.Release(textures, sounds);
}

void tfCheckBox::Restart()
{
    m_up.Restart();
    m_down.Restart();
}

void tfCheckBox::ResetFindMarks()
{
    m_up.ResetFindMarks();
    m_down.ResetFindMarks();
}

void tfCheckBox::SetState(int state)
{
    if (state != STATE_UP && state != STATE_DOWN)
        return;
    m_state = state;
    m_checked = state == STATE_DOWN ? 1 : 0;
}

void tfCheckBox::AddToState(int list, std::unique_ptr<tfShape> element)
{
    if (list == STATE_UP)
        m_up.Add(std::move(element));
    else if (list == STATE_DOWN)
        m_down.Add(std::move(element));
    // The box covers only the shown list, so adding to the down list while unchecked does not
    // widen it.
    UpdateBounds();
}

void tfCheckBox::UpdateBounds()
{
    // Starts inside out, so with nothing united the width is 0 - 10000 = -10000.
    std::array<float, 4> box{10000.0f, 10000.0f, 0.0f, 0.0f};
    if (const tfElementList* list = Current())
        list->Unite(box);
    StoreBounds(box[0], box[1], box[2], box[3]);
    m_width = box[2] - box[0];
    m_height = box[3] - box[1];
}
