#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <functional>

#include "platform/system/descriptor.h"

namespace nuvel {

// Hears the desktop's requests to end the program: SIGTERM, SIGINT, SIGHUP, SIGQUIT and log-out. At
// most one of these objects exists at a time.
class EndRequests {
 public:
  // `save` is called at once, since the process may be killed at any moment afterwards; after a
  // signal nobody may be there, and the end follows whatever is lost. `end` is called when the open
  // dialogs have been cancelled; it answers false when the user objects. It may ask the user only
  // at a log-out whose session allows it.
  EndRequests(std::function<void(bool afterSignal)> save, std::function<bool(bool mayAsk)> end);
  ~EndRequests();

 private:
  void TakeSignal();
  void EndWhenNoDialogIsOpen();
  bool End(bool mayAsk);

  std::function<void(bool afterSignal)> save_;
  std::function<bool(bool mayAsk)> end_;
  bool ending_ = false;
  Descriptor signals_;
  QSocketNotifier notifier_;
  QTimer retry_;
};

}  // namespace nuvel
