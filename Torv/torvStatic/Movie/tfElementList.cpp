/*
 * Passes each call on to the owned elements in the order they were added. Add drops null pointers,
 * which is why the loops use the elements without a test. Find starts from the front each time,
 * while FindNext resumes at m_cursor until ResetFindMarks or Release sets it back.
 */
#include "torvStatic/Movie/tfElementList.h"

#include <algorithm>

void tfElementList::Add(std::unique_ptr<tfShape> element)
{
    if (element)
        m_elements.push_back(std::move(element));
}

void tfElementList::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                           Texman& textures, SoundManager& sounds) const
{
    for (const auto& element : m_elements)
        element->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

tfShape* tfElementList::Find(std::string_view name) const
{
    for (const auto& element : m_elements)
        if (tfShape* found = element->FindElement(name))
            return found;
    return nullptr;
}

tfShape* tfElementList::FindNext(std::string_view name)
{
    // The cursor stays on the element that answered, so the next call asks it again and moves on
    // only once it returns null.
    for (; m_cursor < m_elements.size(); ++m_cursor)
        if (tfShape* found = m_elements[m_cursor]->FindNextElement(name))
            return found;
    return nullptr;
}

void tfElementList::Restart() const
{
    for (const auto& element : m_elements)
        element->Restart();
}

void tfElementList::ResetFindMarks()
{
    for (const auto& element : m_elements)
        element->ResetFindMarks();
    m_cursor = 0;
}

void tfElementList::Release(Texman& textures, SoundManager& sounds)
{
    // The elements must give up their resources before clear() destroys them.
    for (const auto& element : m_elements)
        element->ReleaseResources(textures, sounds);
    m_elements.clear();
    m_cursor = 0;
}

void tfElementList::MoveBy(float dx, float dy) const
{
    for (const auto& element : m_elements) {
        element->SetPositionComponent(0, element->X() + dx);
        element->SetPositionComponent(1, element->Y() + dy);
    }
}

void tfElementList::Unite(std::array<float, 4>& box) const
{
    // A box of 10, 10, 20, 20 and bounds of 5, 12, 18, 30 give 5, 10, 20, 30; an empty list leaves
    // the box as it was.
    for (const auto& element : m_elements) {
        const auto& b = element->StoredBounds();
        box = {std::min(box[0], b[0]), std::min(box[1], b[1]), std::max(box[2], b[2]), std::max(box[3], b[3])};
    }
}
