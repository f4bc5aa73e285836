#include "Launcher/window/UploadProgressDialog.h"

#include "Launcher/ScoreUpload.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/DialogUnits.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

UploadProgressDialog::UploadProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setFont(DialogFont());
    setWindowTitle(QString::fromStdString(ScoreUpload::Caption(0)));
    const QRect client = DluToPixels({0, 0, 389, 14});
    setFixedSize(client.size());
    m_bar = new QProgressBar(this);
    m_bar->setGeometry(client);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
}

void UploadProgressDialog::Start(int total, int position)
{
    m_bar->setRange(0, total);
    m_bar->setValue(std::min(position, total));
}

void UploadProgressDialog::Advance(int step, const QString& caption)
{
    m_bar->setValue(std::min(m_bar->value() + step, m_bar->maximum()));
    setWindowTitle(caption);
    repaint();
}
