/*
 * Shows one of three element lists and moves between them as the pointer and left button change.
 * HitTest drives the state, so Render shows whatever the last test or a direct setter chose.
 * Searches, releases and moves cover all three lists, whichever is shown.
 */
#include "torvStatic/Movie/tfButton.h"

#include "Base/AsciiCase.h"
#include "torvStatic/Input/InputDevice.h"

const tfElementList* tfButton::Current() const
{
    // States 1 to 3 map to indexes 0 to 2.
    return m_state >= STATE_UP && m_state <= STATE_DOWN ? &m_lists[static_cast<size_t>(m_state - 1)] : nullptr;
}

void tfButton::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                      Texman& textures, SoundManager& sounds)
{
    if (const tfElementList* list = Current())
        list->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

// One state change per test at most, so a press that comes with the pointer's arrival
// shows the hover look for a frame before the down look.
void tfButton::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    // With hit testing off, out is left as the caller passed it.
    if (m_hitTest == 0)
        return;
    std::string kept(kNoHit);
    if (const tfElementList* list = Current()) {
        for (const auto& element : list->Elements()) {
            if (element->HitTestFlag() != 1)
                continue;
            std::string scratch(kNoHit);
            element->HitTest(x, y, scratch, input);
            // There is no break, so the last element to answer decides, and an empty answer from
            // it counts as a miss below.
            if (scratch != kNoHit)
                kept = scratch;
        }
    }
    if (kept == kNoHit || kept.empty()) {
        out = kNoHit;
        m_state = STATE_UP;
        Restart();  // on every miss: the up look stays on its first frame
        return;
    }
    const bool pressed = input.IsMouseButtonDown(1);
    const int before = m_state;
    // A press held from the pointer's arrival goes up to hover on the first test and hover to down
    // on the second; letting go returns it to hover.
    if (m_state == STATE_UP)
        m_state = STATE_HOVER;
    else if (m_state == STATE_HOVER && pressed)
        m_state = STATE_DOWN;
    else if (m_state == STATE_DOWN && !pressed)
        m_state = STATE_HOVER;
    // Restarting only on a change lets the hover and down looks play on while the pointer rests.
    if (m_state != before)
        Restart();
    out = m_name;
}

tfShape* tfButton::FindElement(std::string_view name)
{
    if (EqualsIgnoreCase(m_name, name))
        return this;
    for (const tfElementList& list : m_lists)
        if (tfShape* found = list.Find(name))
            return found;
    return nullptr;
}

tfShape* tfButton::FindNextElement(std::string_view name)
{
    if (EqualsIgnoreCase(m_name, name))
        return this;
    for (tfElementList& list : m_lists)
        if (tfShape* found = list.FindNext(name))
            return found;
    return nullptr;
}

void tfButton::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    for (tfElementList& list : m_lists)
        list.Release(textures, sounds);
}

void tfButton::Restart()
{
    for (const tfElementList& list : m_lists)
        list.Restart();
}

void tfButton::ResetFindMarks()
{
    for (tfElementList& list : m_lists)
        list.ResetFindMarks();
}

void tfButton::SetHover(uint8_t flag)
{
    m_hover = flag;
    m_state = flag == 1 ? STATE_HOVER : STATE_UP;
}

void tfButton::AddToState(int list, std::unique_ptr<tfShape> element)
{
    // With any other number the element is deleted on return, since the parameter owns it.
    if (list >= 1 && list <= 3)
        m_lists[static_cast<size_t>(list - 1)].Add(std::move(element));
}

void tfButton::UpdateBounds()
{
    // The box starts inside out, low corner at 10000 and high corner at 0, ready to be united with
    // real ones. With no current list, width and height come out as -10000.
    std::array<float, 4> box{10000.0f, 10000.0f, 0.0f, 0.0f};
    if (const tfElementList* list = Current())
        list->Unite(box);
    StoreBounds(box[0], box[1], box[2], box[3]);
    m_width = box[2] - box[0];
    m_height = box[3] - box[1];
}

void tfButton::MoveBy(float dx, float dy)
{
    for (const tfElementList& list : m_lists)
        list.MoveBy(dx, dy);
}
