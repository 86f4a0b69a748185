#pragma once

#include <QApplication>
#include <QPointer>

#include "platform/desktop/qt_desktop.h"
#include "platform/system/event_loop.h"

namespace nuvel {

// Qt's application object as the program needs it: it is the Desktop, has a light palette, asks for
// an idle pass after the user's input, and shows an exception that leaves an event handler.
class DesktopApplication : public QApplication {
 public:
  DesktopApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ShowCurrentException(QObject* painting);

  QtDesktop desktop_;
  Seam<Desktop> seam_{desktop_};
  Mailbox mailbox_;
  QPointer<QObject> failedToPaint_;
};

}  // namespace nuvel
