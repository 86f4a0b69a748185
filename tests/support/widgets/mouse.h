#pragma once

#include <QPoint>

class QWidget;

namespace nuvel {

// Mouse events as the window system delivers them, so they also move the focus. The widget is
// shown.
void ClickMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = {},
                Qt::MouseButton button = Qt::LeftButton);
void DoubleClickMouse(QWidget* widget, QPoint point);
void PressMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = {});
void MoveMouse(QWidget* widget, QPoint point);
void ReleaseMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = {});
void DragMouse(QWidget* widget, QPoint from, QPoint to);
// Positive notches scroll down.
void TurnWheel(QWidget* widget, int notches);

}  // namespace nuvel
