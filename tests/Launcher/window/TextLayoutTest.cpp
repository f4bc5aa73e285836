// Every text of the launcher's pages and dialogs, measured with the font it is drawn in,
// against the controls around it: no text is cut by its own box, and none lies under or
// over another control. On the pages, no control paints past the page's frame. The
// pages and dialogs are the real ones, shown as a player meets them, so a control moved
// or a text or picture changed is checked as it is.
#include "BuildPaths.h"
#include "Launcher/LauncherBitmaps.h"
#include "LauncherWindowFixture.h"

#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/NoticeDialog.h"
#include "Launcher/window/ControllerDialog.h"
#include "Launcher/window/KeyPickerDialog.h"
#include "Launcher/window/KeyboardSetupDialog.h"
#include "Launcher/window/OptionsPage.h"
#include "Launcher/window/RegistrationDialog.h"
#include "Launcher/window/SingleLevelPage.h"
#include "Launcher/window/UploadProgressDialog.h"
#include "Launcher/window/VideoSetupDialog.h"
#include "Launcher/LauncherLayout.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/controls/BitmapLibrary.h"

#include <QAbstractButton>
#include <QFrame>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>

namespace window_test {
namespace {

// A control as the check sees it: where it paints (in the window's coordinates) and,
// for a text, where its text lies.
struct Ink {
    const QWidget* widget = nullptr;
    QString text;   // empty: the control paints no text of its own
    QRect area;     // what it paints over: its box, or for a see-through label its text
    QRect textRect;  // the text as its font lays it out, which may reach past the box
    QRect box;
};

std::string Describe(const Ink& ink)
{
    std::ostringstream out;
    out << ink.widget->metaObject()->className();
    if (!ink.text.isEmpty())
        out << " \"" << ink.text.left(40).toStdString() << "\"";
    const QRect& r = ink.box;
    out << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// The text of a control and where it lies in the control, or nothing.
std::optional<std::pair<QString, QRect>> TextOf(const QWidget& widget)
{
    const QFontMetrics metrics(widget.font());
    if (const auto* label = qobject_cast<const LinkLabel*>(&widget)) {
        if (label->Caption().trimmed().isEmpty())
            return std::nullopt;
        return std::pair{label->Caption(), label->TextRect()};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().trimmed().isEmpty())
            return std::nullopt;
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return std::pair{label->text(), metrics.boundingRect(label->contentsRect(), flags, label->text())};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // Buttons centre their caption, broken at words where it must be.
        const QRect measured = metrics.boundingRect(QRect(0, 0, button->width(), 0x3FFF),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, button->text());
        const QRect centred((button->width() - measured.width()) / 2, (button->height() - measured.height()) / 2,
                            measured.width(), measured.height());
        return std::pair{button->text(), centred};
    }
    return std::nullopt;
}

// Boxes that share a line of pixels only touch: the dialogs' edits and buttons do.
bool Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a & b;
    return both.width() >= 2 && both.height() >= 2;
}

// A control that only paints a picture, a panel or a line (a label's text is told apart).
bool IsBackdrop(const QWidget& widget)
{
    const bool plainFrame = widget.metaObject() == &QFrame::staticMetaObject;
    return plainFrame || qobject_cast<const QLabel*>(&widget) || qobject_cast<const LinkLabel*>(&widget);
}

// Of two controls of one window, true when `a` is painted before (beneath) `b`.
bool PaintedBefore(const QWidget& a, const QWidget& b)
{
    const QObjectList& children = a.parentWidget()->children();
    return children.indexOf(&a) < children.indexOf(&b);
}

std::vector<Ink> InksOf(const QWidget& top)
{
    std::vector<Ink> inks;
    // The window's own controls; the parts a control makes of itself (a list's edit, a
    // bar's label) are that control's.
    for (const QWidget* widget : top.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisibleTo(&top) || widget->isWindow())
            continue;
        Ink ink;
        ink.widget = widget;
        const QPoint origin = widget->mapTo(&top, QPoint(0, 0));
        ink.box = QRect(origin, widget->size());
        ink.area = ink.box;
        if (const auto text = TextOf(*widget)) {
            ink.text = text->first;
            ink.textRect = text->second.translated(origin);
        }
        const auto* label = qobject_cast<const LinkLabel*>(widget);
        if (label && label->IsTransparent()) {
            if (ink.text.isEmpty())
                continue;  // paints nothing at all
            ink.area = ink.textRect & ink.box;
        }
        inks.push_back(ink);
    }
    return inks;
}

// What is wrong with the texts of a page or dialog, one line a fault.
std::vector<std::string> TextLayoutFaults(const QWidget& top)
{
    std::vector<std::string> faults;
    const std::vector<Ink> inks = InksOf(top);
    std::set<std::pair<const QWidget*, const QWidget*>> told;
    for (const Ink& text : inks) {
        if (text.text.isEmpty())
            continue;
        if (!text.box.contains(text.textRect))
            faults.push_back(Describe(text) + " is cut: its text needs " + std::to_string(text.textRect.width()) + "x" +
                             std::to_string(text.textRect.height()));
        const QRect shown = text.textRect & text.box;
        for (const Ink& other : inks) {
            if (other.widget == text.widget || !Overlap(shown, other.area))
                continue;
            // What lies beneath the text without a text of its own is a background to
            // it (a page's picture, a panel); two texts over each other are told once.
            const bool beneath = PaintedBefore(*other.widget, *text.widget);
            if (beneath && other.text.isEmpty() && IsBackdrop(*other.widget))
                continue;
            if (!told.insert(std::minmax(text.widget, other.widget)).second)
                continue;
            faults.push_back(Describe(text) + (beneath ? " lies over " : " lies under ") + Describe(other));
        }
    }
    return faults;
}

// The window as it is with no page control on it: its panel colour, and the page's
// picture in its place.
QImage Backdrop(const QWidget& window)
{
    QImage backdrop(window.size(), QImage::Format_RGB32);
    backdrop.fill(QColor(launcher_layout::kPanel.red, launcher_layout::kPanel.green, launcher_layout::kPanel.blue));
    QPainter painter(&backdrop);
    painter.drawImage(LauncherWindow::kBackgroundRect.topLeft(),
                      BitmapLibrary::Shared().Load(launcher_bitmaps::kPageBackground));
    return backdrop;
}

// Where a control paints other pixels than the backdrop behind it, in the window's
// coordinates: a picture's parts that show the page as it lies there do not count.
QRect PaintedOver(const QWidget& control, const QImage& backdrop)
{
    // Grabbing paints the control once more into a picture of its own; it changes nothing.
    const QImage own = const_cast<QWidget&>(control).grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = control.mapTo(control.window(), QPoint(0, 0));
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (backdrop.valid(at) && own.pixel(x, y) == backdrop.pixel(at))
                continue;
            left = std::min(left, at.x());
            top = std::min(top, at.y());
            right = std::max(right, at.x());
            bottom = std::max(bottom, at.y());
        }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Controls of a page that paint past the page's frame. Labels and pictures are left to
// the text check: a label paints its text, and the page's own picture is the frame.
std::vector<std::string> FrameFaults(const QWidget& window)
{
    std::vector<std::string> faults;
    const QRect frame = LauncherWindow::kBackgroundRect;
    const QImage backdrop = Backdrop(window);
    for (const Ink& ink : InksOf(window)) {
        if (IsBackdrop(*ink.widget) || !ink.box.intersects(frame))
            continue;
        const QRect painted = PaintedOver(*ink.widget, backdrop);
        if (painted.intersects(frame) && !frame.contains(painted))
            faults.push_back(Describe(ink) + " crosses the page's frame: it paints " + std::to_string(painted.width()) +
                             "x" + std::to_string(painted.height()) + " at " + std::to_string(painted.x()) + "," +
                             std::to_string(painted.y()));
    }
    return faults;
}

// Fails with every fault that `check` finds in `top` once it has been drawn, one a line.
void ExpectNone(std::vector<std::string> (*check)(const QWidget&), const QWidget& top, const std::string& name)
{
    QApplication::processEvents();
    std::string all;
    for (const std::string& fault : check(top))
        all += "\n  " + fault;
    EXPECT_TRUE(all.empty()) << name << ":" << all;
}

void ExpectNoFaults(const QWidget& top, const std::string& name)
{
    ExpectNone(TextLayoutFaults, top, name);
}

void ExpectInsideThePage(const QWidget& window, const std::string& name)
{
    ExpectNone(FrameFaults, window, name);
}

class TextLayoutTest : public LauncherWindowTest {
protected:
    TextLayoutTest()
    {
        // A player in the middle of the demo mission, so that every page has something to show.
        PlayerRecord ann;
        ann.playerId = RecordIdFromText("AAAAAAAA");
        ann.name = "Ann";
        ann.attemptId = RecordIdFromText("RUN00001");
        ann.currentLevelId = RecordIdFromText("SC_L01");
        ann.missionPath = "Data\\Levels\\" + kDemoMission + ".ldb";
        EXPECT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
        // The credits page offers Play over its texts when the credits level is installed.
        std::filesystem::copy_file(std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels/Credits.map",
                                   m_install / "Data/Levels/Credits.map");
    }
};

TEST_F(TextLayoutTest, EveryPageShowsItsTextsWholeAndClearOfTheOtherControlsInsideItsFrame)
{
    Open();
    for (LauncherPage page : {LauncherPage::NewGame, LauncherPage::MissionStatus, LauncherPage::SingleLevel,
                              LauncherPage::Scores, LauncherPage::Options, LauncherPage::Help, LauncherPage::Credits}) {
        if (Window().ShownPage() != page)
            ClickColumn(page);
        ASSERT_EQ(Window().ShownPage(), page);
        if (page == LauncherPage::SingleLevel) {
            // With a level chosen the page shows its description, its time and awards and Play.
            Choose(Window().SingleLevel().MissionList(), QString::fromStdString(kDemoMission));
            Choose(Window().SingleLevel().LevelList(), " 1 - Into the Marsh");
        }
        ExpectNoFaults(Window(), "page " + std::to_string(static_cast<int>(page)));
        ExpectInsideThePage(Window(), "page " + std::to_string(static_cast<int>(page)));
    }
    // The Options page in its other mode, the controller's, shows other buttons.
    ClickColumn(LauncherPage::Options);
    Click(Window().Options().ModeButton(OptionsPageModel::Mode::Joystick));
    ExpectNoFaults(Window(), "options page, controller mode");
    ExpectInsideThePage(Window(), "options page, controller mode");
}

TEST_F(TextLayoutTest, EveryDialogShowsItsTextsWholeAndClearOfTheOtherControls)
{
    // Shown here to be looked at, not answered.
    m_boxes.Expect<RegistrationDialog>();
    m_boxes.Expect<KeyPickerDialog>();
    m_boxes.Expect<ControllerDialog>();
    m_boxes.Expect<KeyboardSetupDialog>();
    m_boxes.Expect<VideoSetupDialog>();
    Open();
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> dialogs;
    dialogs.emplace_back("registration", std::make_unique<RegistrationDialog>("Ann", &Window()));
    dialogs.emplace_back("key picker", std::make_unique<KeyPickerDialog>(std::array<std::string, 9>{}, &Window()));
    dialogs.emplace_back("controller", std::make_unique<ControllerDialog>(&Window()));
    dialogs.emplace_back("keyboard setup", std::make_unique<KeyboardSetupDialog>(&Window()));
    dialogs.emplace_back("video setup", std::make_unique<VideoSetupDialog>(&Window()));
    dialogs.emplace_back("upload progress", std::make_unique<UploadProgressDialog>(&Window()));
    for (NoticeKind kind : {NoticeKind::NewMission, NoticeKind::ProfileCreated, NoticeKind::NameInUse,
                            NoticeKind::KeyInUse, NoticeKind::MissionCompleted})
        dialogs.emplace_back("notice " + std::to_string(static_cast<int>(kind)),
                             std::make_unique<NoticeDialog>(kind, &Window()));
    for (auto& [name, dialog] : dialogs) {
        dialog->show();
        ExpectNoFaults(*dialog, name);
        dialog->hide();
    }
}

}  // namespace
}  // namespace window_test
