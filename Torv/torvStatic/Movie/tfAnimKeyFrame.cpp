/*
 * Looks after the elements of one key frame by passing searches, restarts and releases down to
 * them in list order. The cursor lets FindNextElement resume where it stopped, until
 * ResetFindMarks sets it back. The revision tells tfAnimation that the element pointers it keeps
 * are out of date.
 */
#include "torvStatic/Movie/tfAnimKeyFrame.h"

tfShape* tfAnimKeyFrame::FindElement(std::string_view name)
{
    for (const auto& element : m_elements) {
        if (element->Name() == name)
            return element.get();
        if (tfShape* found = element->FindElement(name))
            return found;
    }
    return nullptr;
}

// Continues from the element that answered last: asked again, it passes over what it
// marked and lets the search move on.
tfShape* tfAnimKeyFrame::FindNextElement(std::string_view name)
{
    for (; m_cursor < m_elements.size(); ++m_cursor)
        if (tfShape* found = m_elements[m_cursor]->FindNextElement(name))
            return found;
    return nullptr;
}

void tfAnimKeyFrame::Restart()
{
    for (const auto& element : m_elements)
        element->Restart();
}

void tfAnimKeyFrame::ResetFindMarks()
{
    for (const auto& element : m_elements)
        element->ResetFindMarks();
    m_cursor = 0;
}

void tfAnimKeyFrame::AddElement(std::unique_ptr<tfShape> element)
{
    if (!element)
        return;
    m_elements.push_back(std::move(element));
    ++m_revision;
}

void tfAnimKeyFrame::RemoveAll(Texman& textures, SoundManager& sounds)
{
    // Elements give back their textures and sounds while they still exist; clearing the list then
    // deletes them.
    for (const auto& element : m_elements)
        element->ReleaseResources(textures, sounds);
    m_elements.clear();
    m_cursor = 0;
    ++m_revision;
}
