// The notice that stands in for boxes the system could not show: each text for its time,
// one after the other, and Enter or Esc closing the one shown, one text a press, the key
// kept from the game while it is the notice's.
#include "Glowmarsh/shell/ScreenNotice.h"

#include <gtest/gtest.h>

TEST(ScreenNotice, EachTextShowsForItsTimeThenTheNext)
{
    ScreenNotice notice;
    notice.Add("first", 1000);
    notice.Add("second", 3000);
    ASSERT_NE(notice.Current(), nullptr);
    EXPECT_EQ(*notice.Current(), "first");
    notice.Advance(1000 + ScreenNotice::kShowMs - 1);
    EXPECT_EQ(*notice.Current(), "first");
    notice.Advance(1000 + ScreenNotice::kShowMs);
    EXPECT_EQ(*notice.Current(), "second") << "the second's time starts when it shows";
    notice.Advance(1000 + 2 * ScreenNotice::kShowMs - 1);
    EXPECT_TRUE(notice.IsShowing());
    notice.Advance(1000 + 2 * ScreenNotice::kShowMs);
    EXPECT_FALSE(notice.IsShowing());
}

// Frames of the close key (held or not) and what each does: whether the game is kept
// from the key that frame, and which text shows after it.
TEST(ScreenNotice, TheCloseKeyClosesOneTextAPressAndIsKeptFromTheGameWhileHeld)
{
    ScreenNotice notice;
    notice.Add("first", 0);
    notice.Add("second", 0);
    struct Frame {
        bool down;
        bool taken;
        const char* showing;  // null: nothing shows
    };
    const Frame frames[] = {
        {false, false, "first"},
        {true, true, "second"},   // the press closes the first
        {true, true, "second"},   // held: no second close, and the game still does not see it
        {false, false, "second"},
        {true, true, nullptr},    // the next press closes the last
        {true, true, nullptr},    // held on past the last notice: still the notice's
        {false, false, nullptr},
        {true, false, nullptr},   // with nothing shown the key is the game's
    };
    uint32_t now = 0;
    for (const Frame& frame : frames) {
        now += 16;
        EXPECT_EQ(notice.FollowCloseKey(frame.down, now), frame.taken) << "frame at " << now;
        if (frame.showing) {
            ASSERT_NE(notice.Current(), nullptr) << "frame at " << now;
            EXPECT_EQ(*notice.Current(), frame.showing) << "frame at " << now;
        } else {
            EXPECT_FALSE(notice.IsShowing()) << "frame at " << now;
        }
    }
}

// The text shown after a close gets its whole time from when it shows.
TEST(ScreenNotice, TheTextAfterAClosedOneGetsItsWholeTime)
{
    ScreenNotice notice;
    notice.Add("first", 0);
    notice.Add("second", 0);
    notice.FollowCloseKey(true, 5000);
    notice.Advance(5000 + ScreenNotice::kShowMs - 1);
    ASSERT_TRUE(notice.IsShowing());
    EXPECT_EQ(*notice.Current(), "second");
}
