// The launcher's message boxes carry words others wrote (a service's answer, a file's
// contents): a link in them is text, never something a click opens.
#include "Launcher/window/LauncherBoxes.h"

#include "Launcher/controls/LinkOpener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every address Qt was asked to open, in place of the desktop's browser.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

    std::vector<std::string> opened;

private:
    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto"};
};

class RecordingOpener final : public LinkOpener {
public:
    RecordingOpener() : m_previous(LinkOpener::Replace(this)) {}
    ~RecordingOpener() override { LinkOpener::Replace(m_previous); }
    void Open(const std::string& target) override { opened.push_back(target); }
    std::vector<std::string> opened;

private:
    LinkOpener* m_previous;
};

// What the player met in the box, and what clicking its links did.
struct Clicked {
    std::string shown;
    bool plainText = false;
    int linksActivated = 0;
};

// Shows `text` in a launcher box and, while it is up, clicks where its first words
// (the link) stand, then moves through the box with the keyboard and presses Enter on
// whatever has focus, as a player reaching a link that way would; then closes it.
Clicked ShowAndClickTheLink(const std::string& text)
{
    Clicked clicked;
    QTimer::singleShot(0, [&clicked] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            if (!label) {
                ADD_FAILURE() << "the box has no text label";
                box->accept();
                return;
            }
            clicked.shown = label->text().toStdString();
            clicked.plainText = label->textFormat() == Qt::PlainText;
            QSignalSpy activated(label, &QLabel::linkActivated);
            const QPoint firstWord = label->contentsRect().topLeft() +
                                     QPoint(label->fontMetrics().horizontalAdvance("c") * 2,
                                            label->fontMetrics().height() / 2);
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, firstWord);
            label->setFocus();
            QTest::keyClick(label, Qt::Key_Tab);
            QTest::keyClick(label, Qt::Key_Return);
            QApplication::processEvents();
            clicked.linksActivated = static_cast<int>(activated.count());
            if (box->isVisible())
                box->accept();
        }
    });
    launcher_boxes::Show(nullptr, "Launcher", text, launcher_boxes::Icon::Exclamation);
    return clicked;
}

TEST(LauncherBoxes, ALinkInAServersAnswerShowsAsTextAndOpensNothing)
{
    const std::string cases[] = {
        "<a href=\"http://elsewhere.example/\">click here</a> to <b>claim</b> your prize",
        "<a href='file:///etc/passwd'>open</a>",
        "http://elsewhere.example/claim?prize=1 &amp; more",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        UrlRecorder urls;
        RecordingOpener opener;
        const Clicked clicked = ShowAndClickTheLink(text);
        EXPECT_EQ(clicked.shown, text);
        EXPECT_TRUE(clicked.plainText);
        EXPECT_EQ(clicked.linksActivated, 0);
        EXPECT_TRUE(urls.opened.empty()) << urls.opened.front();
        EXPECT_TRUE(opener.opened.empty());
    }
}

}  // namespace

#include "LauncherBoxesTest.moc"
