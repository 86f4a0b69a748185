#pragma once

#include <QSocketNotifier>
#include <functional>

#include "platform/system/descriptor.h"

namespace nuvel {

// The claim of one process on the current directory. It ends with the process, however that ends.
class SingleInstance {
 public:
  SingleInstance();

  bool IsFirst() const { return isFirst_; }
  // For the first: `raise` is called from the event loop whenever a later one asks for it.
  void Listen(std::function<void()> raise);
  // For a later one.
  void RaiseFirst() const;

 private:
  Descriptor lock_;
  Descriptor socket_;
  bool isFirst_;
  QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace nuvel
