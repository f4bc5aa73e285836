// The caption-less window as a player meets it: it opens on a page, moves when its
// background is dragged, offers the About box on a right click, and says so when
// nothing opens a page, help file or address.
#include "LauncherWindowFixture.h"

#include "Launcher/PlayerStore.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/HelpPage.h"
#include "Platform/DesktopOpener.h"
#include "support/HangBound.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <chrono>
#include <cstdlib>

namespace window_test {
namespace {

PlayerRecord Player(const char* name, const char* attempt, const RecordId& level)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(std::string("ID") + name);
    p.name = name;
    p.attemptId = RecordIdFromText(attempt);
    p.currentLevelId = level;
    p.missionPath = std::string(attempt).empty() ? "" : "Data\\Levels\\" + kDemoMission + ".ldb";
    return p;
}

class FramelessWindowTest : public LauncherWindowTest {
protected:
    // Processes events until `shown` boxes have been answered, at most 20 seconds.
    bool WaitForBoxes(size_t shown)
    {
        const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
        while (m_boxes.Shown().size() < shown && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return m_boxes.Shown().size() >= shown;
    }
    // A left-button drag on the window from `from` by `by`, as the pointer moves.
    void Drag(QPoint from, QPoint by)
    {
        const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(Window().mapToGlobal(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(&Window(), &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The window moves under the pointer: each step is where the pointer now is in it.
        const QPoint global = Window().mapToGlobal(from);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, Window().mapFromGlobal(global + by * step / 4), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Window().mapFromGlobal(global + by), Qt::NoButton);
        QApplication::processEvents();
    }
};

TEST_F(FramelessWindowTest, AReturningPlayerAlwaysMeetsAPage)
{
    struct Case {
        const char* what;
        PlayerRecord first;  // the player the lists show first
        LauncherPage page;
    };
    const Case cases[] = {
        {"no mission yet", Player("Ann", "", RecordId{}), LauncherPage::NewGame},
        {"in a mission", Player("Ann", "RUN00001", RecordIdFromText("SC_L01")), LauncherPage::MissionStatus},
        {"mission finished", Player("Ann", "RUN00001", kMissionCompleteLevelId), LauncherPage::NewGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_install.Write("Data/Profiles/U.dbf", std::vector<uint8_t>{});
        ASSERT_EQ(PlayerStore().Append(c.first), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(Player("Ben", "RUN00002", RecordIdFromText("SC_L01"))), StoreStatus::Ok);
        m_boxes.Clear();
        Open();
        EXPECT_EQ(Window().ShownPage(), c.page);
        EXPECT_TRUE(Window().PageBackground().isVisible());
        EXPECT_TRUE(m_boxes.Shown().empty());
        if (c.page == LauncherPage::MissionStatus)
            EXPECT_TRUE(Window().PlayButton().isVisible());
        m_window.reset();
    }
}

TEST_F(FramelessWindowTest, DraggingTheBackgroundMovesTheWindow)
{
    Open();
    const QPoint start = Window().pos();
    Drag(QPoint(140, 200), QPoint(-37, 25));  // between the column and the page
    EXPECT_EQ(Window().pos(), start + QPoint(-37, 25));
}

TEST_F(FramelessWindowTest, ARightClickOnTheBackgroundOffersTheAboutBox)
{
    Open();
    QString entry;
    QTimer::singleShot(0, [&entry] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) {
                ASSERT_EQ(menu->actions().size(), 1);
                entry = menu->actions().front()->text();
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
    });
    const QPoint at(140, 200);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, Window().mapToGlobal(at));
    QApplication::sendEvent(&Window(), &click);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(entry, "About ZEP Launcher...");
    EXPECT_EQ(m_boxes.Shown()[0].caption, "About ZEP Launcher");
    EXPECT_EQ(m_boxes.Shown()[0].text, "ZEP Launcher, the launcher of Glowmarsh\nMade by the Glowmarsh team");
    EXPECT_TRUE(m_boxes.Shown()[0].pictured);
}

// The desktop cannot open anything (xdg-open finds no program): the help topics, Web
// Site and Shop each say so in a box naming what was to be opened.
TEST_F(FramelessWindowTest, WhatNothingOpensIsToldWithItsName)
{
    const std::filesystem::path bin = m_install / "bin";
    m_install.Write("bin/xdg-open", std::string("#!/bin/sh\nexit 3\n"));
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ASSERT_EQ(PlayerStore().Append(Player("Ann", "", RecordId{})), StoreStatus::Ok);
    Open();
    m_boxes.Clear();
    ClickColumn(LauncherPage::WebSite);
    const bool webSiteTold = WaitForBoxes(1);
    ClickColumn(LauncherPage::Shop);
    const bool shopTold = WaitForBoxes(2);
    ClickColumn(LauncherPage::Help);
    Click(*Window().Help().Label(1113));
    const bool helpTold = WaitForBoxes(3);
    setenv("PATH", oldPath.c_str(), 1);

    ASSERT_TRUE(webSiteTold && shopTold && helpTold) << m_boxes.Shown().size();
    const std::string why = "No web browser or other program to open it was found.";
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
    EXPECT_EQ(m_boxes.Shown()[0].text,
              "This could not be opened:\nhttps://www.glowmarsh.example/quillon/index.php\n" + why);
    EXPECT_EQ(m_boxes.Shown()[1].text, "This could not be opened:\nhttps://shop.glowmarsh.example/\n" + why);
    // The help file by its full path, as the desktop was handed it.
    const std::string helpFile = DesktopOpener::OpenerArgument(".\\Help\\Movement.html");
    EXPECT_EQ(helpFile.rfind(std::filesystem::current_path().string(), 0), 0u) << helpFile;
    EXPECT_TRUE(helpFile.ends_with("Help/Movement.html")) << helpFile;
    EXPECT_EQ(m_boxes.Shown()[2].text, "This could not be opened:\n" + helpFile + "\n" + why);
}

}  // namespace
}  // namespace window_test
