/*
 * Turns points in a widget's own coordinates into mouse events for the window around it, and
 * leaves it to Qt to find the widget under the point. The window must have been shown, as it has
 * no window handle before that. The wheel is the exception: its event goes straight to the widget.
 */
#include "support/widgets/mouse.h"

#include <QtTest/qtestmouse.h>

#include <QWheelEvent>
#include <QWidget>

namespace nuvel {
namespace {

void Send(QTest::MouseAction action, QWidget* widget, QPoint point,
          Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* window = widget->window();
  // For a widget at (100, 40) in its window, the point (5, 5) is sent as (105, 45).
  QTest::mouseEvent(action, window->windowHandle(), button, modifiers,
                    widget->mapTo(window, point));
}

}  // namespace

void ClickMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers,
                Qt::MouseButton button) {
  Send(QTest::MouseClick, widget, point, modifiers, button);
}

void DoubleClickMouse(QWidget* widget, QPoint point) { Send(QTest::MouseDClick, widget, point); }

void PressMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
  Send(QTest::MousePress, widget, point, modifiers);
}

void MoveMouse(QWidget* widget, QPoint point) {
  // No button causes a move, so the event names none.
  Send(QTest::MouseMove, widget, point, {}, Qt::NoButton);
}

void ReleaseMouse(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
  Send(QTest::MouseRelease, widget, point, modifiers);
}

void DragMouse(QWidget* widget, QPoint from, QPoint to) {
  PressMouse(widget, from);
  // A single jump: the widget sees no points in between.
  MoveMouse(widget, to);
  ReleaseMouse(widget, to);
}

void TurnWheel(QWidget* widget, int notches) {
  const QPoint middle = widget->rect().center();
  // Positive notches scroll down, as Qt counts that direction as negative: with 120 units to a
  // step, 2 notches give -240.
  QWheelEvent event(middle, widget->mapToGlobal(middle), {},
                    {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase,
                    false);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace nuvel
