/*
 * Shows the progress of an upload in a window that is not modal and appears from its own
 * constructor, so the owner can carry on working. The bar has no known length until Start gives it
 * one; Advance then moves it. Cancelling only emits a signal.
 */
#include "Launcher/window/UploadProgressDialog.h"

#include "Launcher/ScoreUpload.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/DialogUnits.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

UploadProgressDialog::UploadProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setFont(DialogFont());
    setWindowTitle(QString::fromStdString(ScoreUpload::Caption(0)));
    const QRect bar = DluToPixels({0, 0, 389, 14});
    const QRect cancel = DluToPixels({167, 18, 55, 14});
    // QRect's bottom is the last row inside, hence the one added before the margin of 4 units.
    setFixedSize(bar.width(), cancel.bottom() + 1 + DluToPixels({0, 0, 4, 4}).height());
    m_bar = new QProgressBar(this);
    m_bar->setGeometry(bar);
    m_bar->setTextVisible(false);
    // An empty range makes Qt draw a busy bar.
    m_bar->setRange(0, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setGeometry(cancel);
    connect(m_cancel, &QPushButton::clicked, this, &UploadProgressDialog::cancelled);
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
    // Held at the maximum because QProgressBar ignores a value beyond its range: at 8 of 10, a
    // step of 5 gives 10.
    m_bar->setValue(std::min(m_bar->value() + step, m_bar->maximum()));
    setWindowTitle(caption);
    // Paints at once, without waiting for the event loop.
    repaint();
}
