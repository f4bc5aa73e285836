#include "Glowmarsh/flow/StoryBook.h"

#include "Base/AsciiCase.h"

#include <string_view>
#include <utility>

void StoryBook::Open(StoryPlaylist playlist)
{
    m_playlist = std::move(playlist);
    m_current = 0;
}

const std::string& StoryBook::CurrentPageName() const
{
    static const std::string kNoPage;
    return m_current < m_playlist.Count() ? m_playlist.Pages()[m_current].name : kNoPage;
}

bool StoryBook::IsDemoPage() const
{
    const std::string& name = CurrentPageName();
    for (std::string_view page : {"DEMO1", "DEMO2", "DEMO3", "DEMO4"})
        if (EqualsIgnoreCase(name, page))
            return true;
    return false;
}

bool StoryBook::HasNoCursorPage() const
{
    const std::string& name = CurrentPageName();
    return EqualsIgnoreCase(name, "INTRO") || EqualsIgnoreCase(name, "SC_INTRO") || IsDemoPage();
}

bool StoryBook::IsSpecialPage() const
{
    return EqualsIgnoreCase(CurrentPageName(), "TUTORIAL") || HasNoCursorPage();
}

void StoryBook::Turn(int step)
{
    if (step > 0 && m_current + 1 < m_playlist.Count())
        ++m_current;
    if (step < 0 && m_current > 0)
        --m_current;
}

// A single page offers only Play; the first page Next and Skip; the last Previous and
// Play; pages between Previous, Next and Skip, and they keep Play as it is: the paging
// that brought the reader there has hidden it already.
std::array<PageControl, 4> StoryBook::Controls() const
{
    constexpr PageControl kHide = PageControl::Hide, kShow = PageControl::Show;
    if (m_playlist.Count() <= 1)
        return {kHide, kHide, kHide, kShow};
    if (m_current == 0)
        return {kHide, kShow, kShow, kHide};
    if (IsLastPage())
        return {kShow, kHide, kHide, kShow};
    return {kShow, kShow, kShow, PageControl::Keep};
}
