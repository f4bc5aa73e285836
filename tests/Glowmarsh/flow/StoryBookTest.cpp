/*
 * Drives a StoryBook from playlist text and checks which page it shows, which controls it offers
 * and how it classes the page. BookOf parses the text and opens the book on its first page, and
 * the tests then turn pages or ask about the current one.
 */
#include "Glowmarsh/flow/StoryBook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Hands the characters to the parser as bytes with an explicit length, so an empty string gives a
// book without pages instead of an error.
StoryBook BookOf(const std::string& lines)
{
    StoryBook book;
    book.Open(StoryPlaylist::Parse({reinterpret_cast<const uint8_t*>(lines.data()), lines.size()}, "test"));
    return book;
}

TEST(StoryBook, PagesOfferTheirControlsAndTurningStopsAtBothEnds)
{
    StoryBook book = BookOf("A\\One.tfm\nA\\Two.tfm\nA\\Three.tfm\n");
    // Keep is a third state beside Hide and Show: on a middle page the play control is left as the
    // page before had it.
    constexpr PageControl kHide = PageControl::Hide, kShow = PageControl::Show;
    using Controls = std::array<PageControl, 4>;  // previous, next, skip, play
    EXPECT_EQ(book.Controls(), (Controls{kHide, kShow, kShow, kHide}));
    book.Turn(-1);
    EXPECT_EQ(book.CurrentPage(), 0u);
    book.Turn(1);
    EXPECT_EQ(book.CurrentPageName(), "TWO");
    EXPECT_EQ(book.Controls(), (Controls{kShow, kShow, kShow, PageControl::Keep})) << "Play kept as it is";
    book.Turn(1);
    book.Turn(1);
    EXPECT_TRUE(book.IsLastPage());
    EXPECT_EQ(book.CurrentPageName(), "THREE");
    EXPECT_EQ(book.Controls(), (Controls{kShow, kHide, kHide, kShow}));

    // A single page is first and last at once, and the last page's rule decides for play: it shows
    // while the other three hide.
    EXPECT_EQ(BookOf("A\\Only.tfm\n").Controls(), (Controls{kHide, kHide, kHide, kShow}));
    EXPECT_EQ(BookOf("").CurrentPageName(), "");
}

TEST(StoryBook, PageKinds)
{
    struct Case {
        const char* page;
        bool demo, noCursor, special;
    };
    // Case does not matter, and a demo page is the word Demo with one digit in range: 4 passes,
    // while 0, 5 and 12 do not.
    const Case cases[] = {{"Intro", false, true, true},     {"SC_Intro", false, true, true},
                          {"Demo3", true, true, true},      {"demo1", true, true, true},
                          {"DEMO4", true, true, true},      {"Tutorial", false, false, true},
                          {"Page1", false, false, false},   {"Demo5", false, false, false},
                          {"DEMO0", false, false, false},   {"Demo9", false, false, false},
                          {"DEMOS", false, false, false},   {"Demo", false, false, false},
                          {"Demo12", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const StoryBook book = BookOf(std::string("Story\\") + c.page + ".tfm\n");
        EXPECT_EQ(book.IsDemoPage(), c.demo);
        EXPECT_EQ(book.HasNoCursorPage(), c.noCursor);
        EXPECT_EQ(book.IsSpecialPage(), c.special);
    }
}

}  // namespace
