#include "support/widgets/screen_copy.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

namespace nuvel {
namespace {

QImage ScreenCopy(QWidget& window) {
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage().copy();
}

}  // namespace

bool ScreenIsUpToDate(QWidget& window) {
  // A scroll bar that comes or goes takes one more turn of the loop.
  QCoreApplication::processEvents();
  const QImage shown = ScreenCopy(window);
  window.update();
  for (QWidget* child : window.findChildren<QWidget*>()) child->update();
  return !shown.isNull() && shown == ScreenCopy(window);
}

}  // namespace nuvel
