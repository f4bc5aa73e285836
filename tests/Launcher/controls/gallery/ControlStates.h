#pragma once
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Puts controls into the states a player's pointer gives them, by sending them the
// events the pointer would: the gallery shows them so, and the tests check them so.
namespace control_states {

// A plain pointer move to `at` (widget coordinates) with `buttons` held.
inline void MovePointer(QWidget& widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

inline void Hover(QWidget& widget)
{
    MovePointer(widget, widget.rect().center());
}

// What the widget shows, pixel for pixel, without alpha.
inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace control_states
