#pragma once
#include <cstdint>

// Every markup tag that makes an element or opens a level of the tree, which the compiled
// form's kind op codes name as well. The four button tags make one class.
enum class tfMovieTag {
    None, TORVFLASH, MOVIE, STATEUP, STATEHOVER, STATEDOWN, ANIMATION, ANIMKEYFRAME, BUTTON, DECBUTTON,
    INCBUTTON, SCROLLBUTTON, CHECKBOX, EDITBOX, MULTILINETEXT, PROGRESS, SCROLLBAR, ELLIPSE2D, LINE2D,
    RASTEXT2D, RECTANGLE2D, SOUNDEVENT, SPIN, TEXT2D, Count
};

// Sets of tags, one bit a tag.
static_assert(static_cast<int>(tfMovieTag::Count) <= 32, "a tag set is 32 bits");

constexpr uint32_t TagBit(tfMovieTag tag)
{
    return 1u << static_cast<int>(tag);
}

template <typename... Tags>
constexpr uint32_t TagBits(Tags... tags)
{
    return (TagBit(tags) | ...);
}

constexpr bool IsAnyTag(tfMovieTag tag, uint32_t set)
{
    return (TagBit(tag) & set) != 0;
}
