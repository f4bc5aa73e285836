#include "Launcher/PageSwitch.h"

#include <gtest/gtest.h>

namespace {

using P = LauncherPage;

TEST(PageSwitch, ButtonsShowTheirPageAndHideTheOneShown)
{
    PageSwitch pages;
    EXPECT_EQ(pages.Shown(), std::nullopt);

    PageSwitch::Change change = pages.Toggle(P::Help);
    EXPECT_TRUE(change.shown);
    EXPECT_EQ(change.hide, std::vector<P>{P::Help});
    EXPECT_EQ(pages.Shown(), P::Help);

    // Another page: the shown one is hidden first, in column order with the new one.
    change = pages.Toggle(P::NewGame);
    EXPECT_TRUE(change.shown);
    EXPECT_EQ(change.hide, (std::vector<P>{P::NewGame, P::Help}));
    EXPECT_EQ(pages.Shown(), P::NewGame);
    EXPECT_FALSE(pages.IsShown(P::Help));

    // The shown page's own button hides it: no page until another button is pressed.
    change = pages.Toggle(P::NewGame);
    EXPECT_FALSE(change.shown);
    EXPECT_EQ(change.hide, std::vector<P>{P::NewGame});
    EXPECT_EQ(pages.Shown(), std::nullopt);
}

TEST(PageSwitch, ShowingAfreshNeverHidesThePageAsked)
{
    PageSwitch pages;
    for (P page : {P::MissionStatus, P::MissionStatus, P::SingleLevel, P::SingleLevel}) {
        const PageSwitch::Change change = pages.ShowAfresh(page);
        EXPECT_TRUE(change.shown);
        EXPECT_EQ(pages.Shown(), page);
    }
}

}  // namespace
