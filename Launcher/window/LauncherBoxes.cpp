/*
 * Puts each message on stderr first, then asks Headless() whether to stop there or open a dialog,
 * so the log reads the same in both kinds of run. Plain messages go through QMessageBox; notices
 * take their wording from the notice table and are shown by NoticeDialog. Only the new-mission
 * question hands back an answer, from the dialog or from the environment.
 */
#include "Launcher/window/LauncherBoxes.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/NoticeDialog.h"

#include <QMessageBox>
#include <QPixmap>

#include <cstdlib>
#include <iostream>

namespace launcher_boxes {

namespace {


// Set but empty counts as not set: boxes then appear as usual.
bool Headless()
{
    const char* answer = std::getenv("TORV_BOX_ANSWER");
    return answer && *answer;
}

// Exclamation and Warning come out the same in Qt; None leaves the switch and gets NoIcon.
QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void Show(QWidget* parent, std::string_view caption, std::string_view text, Icon icon)
{
    std::cerr << "[box] " << caption << ": " << text << "\n";
    if (Headless())
        return;
    // A string_view need not end in a null, so the lengths are passed along.
    QMessageBox box(ToQt(icon), QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
                    QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, parent);
    // Texts can carry what others wrote (a file's or a service's words): never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void About(QWidget* parent)
{
    std::cerr << "[box] " << launcher_texts::kAboutCaption << ": " << launcher_texts::kAboutText << "\n";
    if (Headless())
        return;
    QMessageBox box(QMessageBox::NoIcon, launcher_texts::kAboutCaption, launcher_texts::kAboutText, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QPixmap::fromImage(BitmapLibrary::Shared().Load(launcher_bitmaps::kWindowIcon)));
    box.exec();
}

void Notice(QWidget* parent, NoticeKind kind)
{
    // The log line uses the first two texts, so each notice needs at least two.
    const NoticeSpec& notice = NoticeSpecFor(kind);
    std::cerr << "[notice] " << notice.texts.front().text << " " << notice.texts[1].text << "\n";
    if (Headless())
        return;
    NoticeDialog::Tell(kind, parent);
}

bool AskNewMission(QWidget* parent)
{
    const NoticeSpec& notice = NoticeSpecFor(NoticeKind::NewMission);
    std::cerr << "[notice] " << notice.texts.front().text << " " << notice.texts[1].text << "\n";
    // The variable cannot be null here, as Headless() has just found it set. The whole word must
    // match, in upper or lower case: "YES" gives true, "y" or "1" false.
    if (Headless())
        return QString::fromLatin1(std::getenv("TORV_BOX_ANSWER")).compare("yes", Qt::CaseInsensitive) == 0;
    return NoticeDialog::AskNewMission(parent);
}

}  // namespace launcher_boxes
