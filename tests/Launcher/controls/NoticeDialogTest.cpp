/*
 * Tests the notices in two ways. Most cases build a NoticeDialog without running it modally, then
 * read its labels, grab its picture, or show it and send it clicks and keys directly. The last
 * test goes through the blocking static calls, where the ending must be queued with WhenShown
 * before the call, because nothing after the call runs until the notice is gone. Expected ids,
 * sizes and texts come partly from the notice table and partly from literals, so a table edit can
 * break several tests at once.
 */
#include "Launcher/controls/NoticeDialog.h"

#include "ControlStates.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ShadeButton.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using control_states::Grab;

// Ends a shown notice the way a player would.
struct Ending {
    const char* what;
    std::function<void(NoticeDialog&)> act;
};

void PressButton(NoticeDialog& notice, int id)
{
    // The click lands at the button's centre, so it takes the same path as a real pointer instead
    // of calling a slot directly.
    QTest::mouseClick(notice.Button(id), Qt::LeftButton);
}

// Acts on the notice once its modal run shows it; looks again at later turns of the
// event loop until it does, so the modal run never waits on a missed look.
void WhenShown(std::function<void(NoticeDialog&)> act)
{
    // A zero timer fires only once an event loop turns, so this can be queued before a modal call
    // and run inside it. The act is copied into the timer's lambda, but whatever it captures by
    // reference has to live until the modal call returns.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* notice = qobject_cast<NoticeDialog*>(widget); notice && notice->isVisible()) {
                act(*notice);
                // Leaving here makes the act run once, and the loop does not go on over a widget
                // list that may have changed when the notice closed.
                return;
            }
        WhenShown(act);
    });
}

}  // namespace

TEST(NoticeDialog, TableRowsAreInKindOrderWithTheirTexts)
{
    const NoticeKind kinds[] = {NoticeKind::NewMission, NoticeKind::ProfileCreated, NoticeKind::NameInUse,
                                NoticeKind::KeyInUse, NoticeKind::MissionCompleted};
    // Ids must follow each other without gaps: 586 for NewMission up to 590 for MissionCompleted.
    int templateId = 586;
    for (NoticeKind kind : kinds) {
        const NoticeSpec& spec = NoticeSpecFor(kind);
        SCOPED_TRACE(spec.templateId);
        EXPECT_EQ(spec.kind, kind);
        EXPECT_EQ(spec.templateId, templateId++);
        EXPECT_EQ(spec.texts.front().role, NoticeTextRole::Title);
        EXPECT_EQ(spec.heightDlu, kind == NoticeKind::NewMission ? 120 : 100);
    }
}

TEST(NoticeDialog, EveryNoticeShowsItsTextsAsTheTemplateHasThem)
{
    for (const NoticeSpec& spec : NoticeSpecs()) {
        SCOPED_TRACE(spec.templateId);
        NoticeDialog notice(spec.kind, nullptr);
        for (const NoticeText& text : spec.texts) {
            LinkLabel* label = notice.Label(text.id);
            // An ASSERT, as the label is used on the next lines; a missing one ends the whole
            // test, not just this notice.
            ASSERT_NE(label, nullptr) << text.id;
            EXPECT_EQ(label->Caption().toStdString(), text.text);
            // The text rectangles are relative to the client area, while label positions count
            // from the dialog's corner, hence the 4 pixels of frame on each axis.
            EXPECT_EQ(label->geometry().topLeft(), DluToPixels(text.rect).topLeft() + QPoint(4, 4));
            EXPECT_TRUE(label->IsTransparent());
        }
        ASSERT_NE(notice.Label(spec.backgroundId), nullptr);
        // Heights scale by 13/8: 120 units give 195 pixels, and 100 give 162.5, which rounds to
        // 163.
        EXPECT_EQ(notice.Label(spec.backgroundId)->geometry().size(), QSize(278, spec.heightDlu == 120 ? 195 : 163));
        const QFont title = notice.Label(spec.texts.front().id)->font();
        EXPECT_EQ(title.pixelSize(), 24);  // 18 points
        EXPECT_TRUE(title.bold());
        EXPECT_TRUE(title.underline());
    }
    NoticeDialog question(NoticeKind::NewMission, nullptr);
    EXPECT_EQ(question.Label(1276)->Caption(), QStringLiteral("Warning!"));
    EXPECT_EQ(question.Button(1281)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(question.Button(2)->text(), QStringLiteral("No"));
}

TEST(NoticeDialog, NewMissionAnswersOnlyYesWithConfirmed)
{
    // Entry i here belongs to entry i of confirmed below; add or reorder both together.
    const Ending endings[] = {
        {"Yes", [](NoticeDialog& n) { PressButton(n, 1281); }},
        {"No", [](NoticeDialog& n) { PressButton(n, 2); }},
        {"Escape", [](NoticeDialog& n) { QTest::keyClick(&n, Qt::Key_Escape); }},
        {"Enter on the first button", [](NoticeDialog& n) { QTest::keyClick(&n, Qt::Key_Return); }},
        {"Enter after Tab to No", [](NoticeDialog& n) {
             // Tab moves the focus from Yes to No, so the Enter sent to the dialog must now answer
             // as No although Yes was the first button.
             QTest::keyClick(n.Button(1281), Qt::Key_Tab);
             QTest::keyClick(&n, Qt::Key_Return);
         }},
        {"closed", [](NoticeDialog& n) { n.close(); }},
    };
    const bool confirmed[] = {true, false, false, true, false, false};
    for (size_t i = 0; i < std::size(endings); ++i) {
        SCOPED_TRACE(endings[i].what);
        NoticeDialog notice(NoticeKind::NewMission, nullptr);
        notice.show();
        // Keyboard focus belongs to the active window, so without this the focus check and the
        // Enter cases could fail for want of activation.
        QApplication::setActiveWindow(&notice);
        ASSERT_TRUE(notice.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), notice.Button(1281));  // Yes has the focus at first
        endings[i].act(notice);
        EXPECT_FALSE(notice.isVisible());
        // The dialog result is 0 even after Yes; only Confirmed() tells the answers apart.
        EXPECT_EQ(notice.result(), 0);
        EXPECT_EQ(notice.Confirmed(), confirmed[i]);
    }
}

TEST(NoticeDialog, InformingNoticesEndOnOkEnterAndEscape)
{
    for (const NoticeSpec& spec : NoticeSpecs()) {
        // The one question is left out because its first button confirms, which the previous test
        // covers.
        if (spec.kind == NoticeKind::NewMission)
            continue;
        const Ending endings[] = {
            {"OK", [&spec](NoticeDialog& n) { PressButton(n, spec.buttons.front().id); }},
            {"Enter", [](NoticeDialog& n) { QTest::keyClick(&n, Qt::Key_Return); }},
            {"Escape", [](NoticeDialog& n) { QTest::keyClick(&n, Qt::Key_Escape); }},
        };
        for (const Ending& ending : endings) {
            SCOPED_TRACE(testing::Message() << spec.templateId << " " << ending.what);
            NoticeDialog notice(spec.kind, nullptr);
            notice.show();
            QApplication::setActiveWindow(&notice);
            ending.act(notice);
            EXPECT_FALSE(notice.isVisible());
            EXPECT_EQ(notice.result(), 0);
            EXPECT_FALSE(notice.Confirmed());
        }
    }
}

TEST(NoticeDialog, BackgroundGradientAndEmbossedTitle)
{
    NoticeDialog notice(NoticeKind::NameInUse, nullptr);
    const QImage shot = Grab(notice);
    // The client area starts inside the 4-pixel frame: white at its left edge, grey at its right.
    EXPECT_EQ(shot.pixel(4, 60), qRgb(255, 255, 255));
    // The gradient is 278 pixels wide, so its last column is 277 past the frame, at x 281.
    EXPECT_EQ(shot.pixel(4 + 277, 60), qRgb(191, 191, 191));
    // The title reads in red over a black edge toward the lower right.
    int red = 0, black = 0;
    const QRect title = notice.Label(1289)->geometry();
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) {
            if (shot.pixel(x, y) == qRgb(255, 0, 0)) {
                ++red;
                // A red pixel whose lower-right neighbour is not red lies on a stroke's edge, and
                // there the black copy, offset by one pixel each way, must show.
                if (shot.pixel(x + 1, y + 1) != qRgb(255, 0, 0)) {
                    EXPECT_EQ(shot.pixel(x + 1, y + 1), qRgb(0, 0, 0)) << x << "," << y;
                }
            }
            if (shot.pixel(x, y) == qRgb(0, 0, 0))
                ++black;
        }
    // Without a minimum of red pixels the edge check above would pass on a blank title, never
    // having run.
    EXPECT_GT(red, 50);
    EXPECT_GT(black, 20);
}

TEST(NoticeDialog, CallersGetTheAnswerFromTheModalRun)
{
    // What the player does while the notice runs modally, and what the caller hears.
    struct Case { const char* what; std::function<void(NoticeDialog&)> act; bool confirmed; };
    const Case cases[] = {
        {"Yes", [](NoticeDialog& n) { PressButton(n, 1281); }, true},
        {"No", [](NoticeDialog& n) { PressButton(n, 2); }, false},
        {"Escape", [](NoticeDialog& n) { QTest::keyClick(&n, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool acted = false;
        // Queued before the call below, which blocks. Capturing by reference works because acted
        // and c are still in scope while the modal run lasts.
        WhenShown([&c, &acted](NoticeDialog& notice) {
            acted = true;
            c.act(notice);
        });
        EXPECT_EQ(NoticeDialog::AskNewMission(nullptr), c.confirmed);
        EXPECT_TRUE(acted);
    }
    bool told = false;
    WhenShown([&told](NoticeDialog& notice) {
        // Records the kind from inside the run, so told stays false both when no notice appears
        // and when the wrong one does.
        told = notice.Spec().kind == NoticeKind::KeyInUse;
        QTest::keyClick(&notice, Qt::Key_Return);
    });
    NoticeDialog::Tell(NoticeKind::KeyInUse, nullptr);
    EXPECT_TRUE(told);
}
