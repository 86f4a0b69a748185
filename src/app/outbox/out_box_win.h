#pragma once

#include "app/frame/mdi_child.h"

namespace nuvel {

// The window that lists the messages of the out-box.
class OutBoxWin : public MdiChild {
 public:
  explicit OutBoxWin(NewsReaderMDIClient& mdiClient);
};

}  // namespace nuvel
