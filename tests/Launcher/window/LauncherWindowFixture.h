#pragma once
// A launcher main window in a temporary installation folder, driven the way a player
// drives it: clicks on its buttons, keys typed into its edits and lists, and answers to
// the boxes and notices it shows.
#include "BuildPaths.h"
#include "Launcher/window/LauncherLockWaits.h"
#include "Launcher/window/LauncherWindow.h"
#include "Launcher/window/MissionStatusPage.h"
#include "Launcher/window/NewGamePage.h"
#include "Launcher/window/SingleLevelPage.h"

#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/LinkOpener.h"
#include "Launcher/controls/NoticeDialog.h"
#include "Launcher/controls/SkinButton.h"
#include "Launcher/PlayerRecord.h"
#include "support/InstallationFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

inline const std::string kDemoMission = "Stagecraze - Full Version";

// What the launcher showed modally, and how the test answered it.
struct ShownBox {
    std::string caption;  // a message box's caption, or a notice's title
    std::string text;     // a message box's text, or a notice's first line
    bool plainText = true;  // a message box shows its text as written, markup and all
    bool pictured = false;  // a message box shows a picture of its own in place of an icon
};

// Answers every box and notice the launcher shows, as a player pressing OK would, and
// keeps what they said. Looks again at every turn of the event loop while it lives.
//
// Any other modal dialog is answered by the test itself, which says so first: each
// Expect stands for one dialog, the next of its type to show. One the test does not
// expect would wait for an answer until CTest's timeout ends the whole program, so it
// fails the test at once, naming the dialog, and is closed.
class BoxAnswerer final {
public:
    BoxAnswerer() { Watch(); }
    ~BoxAnswerer() { *m_alive = false; }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<ShownBox>& Shown() const { return m_shown; }
    void Clear() { m_shown.clear(); }
    // The test answers the next dialog of type T to show (or shows it itself).
    template <typename T>
    void Expect()
    {
        m_expected.push_back(&T::staticMetaObject);
    }
    // Runs in a box's own event loop, while it is up, before it is answered.
    std::function<void(const ShownBox&)> whileShown;

private:
    void Watch()
    {
        std::shared_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, [this, alive] {
            if (!*alive)
                return;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible())
                    continue;
                if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                    Keep({box->windowTitle().toStdString(), box->text().toStdString(),
                          box->textFormat() == Qt::PlainText,
                          box->icon() == QMessageBox::NoIcon && !box->iconPixmap().isNull()});
                    box->accept();
                } else if (auto* notice = qobject_cast<NoticeDialog*>(widget)) {
                    Keep({notice->Spec().texts[0].text, notice->Spec().texts[1].text});
                    QTest::keyClick(notice, Qt::Key_Return);
                } else if (widget->windowModality() != Qt::NonModal && !Expected(*widget)) {
                    CloseUnexpected(*widget);
                }
            }
            Watch();
        });
    }
    void Keep(const ShownBox& box)
    {
        m_shown.push_back(box);
        if (whileShown)
            whileShown(box);
    }
    // A dialog met before, or the first of a type the test expects (which it then is).
    bool Expected(QWidget& widget)
    {
        for (const QPointer<QWidget>& met : m_met)
            if (met == &widget)
                return true;
        for (auto type = m_expected.begin(); type != m_expected.end(); ++type)
            if (widget.metaObject()->inherits(*type)) {
                m_expected.erase(type);
                m_met.emplace_back(&widget);
                return true;
            }
        return false;
    }
    static void CloseUnexpected(QWidget& widget)
    {
        ADD_FAILURE() << "a modal " << widget.metaObject()->className() << " \"" << widget.windowTitle().toStdString()
                      << "\" showed that the test does not answer; closed unanswered";
        if (auto* dialog = qobject_cast<QDialog*>(&widget))
            dialog->reject();
        else
            widget.close();
    }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<ShownBox> m_shown;
    std::vector<const QMetaObject*> m_expected;  // one for each dialog still to come
    std::vector<QPointer<QWidget>> m_met;          // the expected dialogs met so far
};

// The programs' single-instance locks in a folder of the test's own while it lives
// (XDG_RUNTIME_DIR): another test's game holding its lock is not this test's game.
class OwnLockFolder final {
public:
    explicit OwnLockFolder(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~OwnLockFolder()
    {
        if (m_old)
            setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    OwnLockFolder(const OwnLockFolder&) = delete;
    OwnLockFolder& operator=(const OwnLockFolder&) = delete;

private:
    std::optional<std::string> m_old;
};

// Keeps the web addresses and files the launcher asked to open.
class RecordingOpener final : public LinkOpener {
public:
    RecordingOpener() : m_previous(LinkOpener::Replace(this)) {}
    ~RecordingOpener() override { LinkOpener::Replace(m_previous); }
    void Open(const std::string& target) override { opened.push_back(target); }
    std::vector<std::string> opened;

private:
    LinkOpener* m_previous;
};

class LauncherWindowTest : public testing::Test {
protected:
    LauncherWindowTest()
    {
        BitmapLibrary::Shared().SetFolder(GLOWMARSH_INSTALL_DIR);
        CopyDemoMission();
    }

    // The build's demo mission database, as the installation has it.
    void CopyDemoMission() const
    {
        std::filesystem::copy_file(std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels" / (kDemoMission + ".ldb"),
                                   m_install / ("Data/Levels/" + kDemoMission + ".ldb"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    LauncherWindow& Open()
    {
        m_window = std::make_unique<LauncherWindow>(nullptr, m_lockWaits);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QApplication::processEvents();
        return *m_window;
    }
    LauncherWindow& Window() { return *m_window; }

    void Click(QWidget& widget)
    {
        ASSERT_TRUE(widget.isVisible());
        QTest::mouseClick(&widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    void ClickColumn(LauncherPage page) { Click(m_window->ColumnButton(page)); }
    void Type(QWidget& widget, const QString& text)
    {
        // Key by key, each carrying its character (any character: a layout may type it).
        for (char32_t c : text.toStdU32String()) {
            const QString typed = QString::fromUcs4(&c, 1);
            const Qt::Key key = c < 0x80 && std::isalnum(static_cast<int>(c))
                                    ? static_cast<Qt::Key>(QChar::toUpper(c))
                                    : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, &widget, key, typed, Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    // Picks an entry of a drop-down list with the arrow keys, as a player may.
    void Choose(QComboBox& list, const QString& entry)
    {
        ASSERT_TRUE(list.isVisible());
        ASSERT_TRUE(list.isEnabled());
        const int wanted = list.findText(entry);
        ASSERT_GE(wanted, 0) << entry.toStdString();
        // One key per entry on the way: a list that jumps back (a refused choice) ends it.
        const int steps = wanted - list.currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(&list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    static std::vector<std::string> Entries(const QComboBox& list)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < list.count(); ++i)
            entries.push_back(list.itemText(i).toStdString());
        return entries;
    }

    // Keeps what the window (or another of the launcher's windows) shows in
    // <build>/screenshots/<name>.png for a person to see.
    void KeepScreenshot(const std::string& name) { KeepScreenshot(name, *m_window); }
    static void KeepScreenshot(const std::string& name, QWidget& window)
    {
        QApplication::processEvents();
        const std::filesystem::path folder = GLOWMARSH_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        const QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString((folder / (name + ".png")).string())));
    }

    std::vector<uint8_t> PlayersOnDisk() const { return m_install.Read("Data/Profiles/U.dbf"); }

    InstallationFolder m_install;
    BoxAnswerer m_boxes;
    // The waits of the next window opened: the program's own unless a test shortens them.
    LauncherLockWaits m_lockWaits;
    std::unique_ptr<LauncherWindow> m_window;
};

}  // namespace window_test
