#pragma once

#include "platform/system/event_loop.h"

namespace nuvel {

// Runs the event loop until it has nothing left to do.
inline void Settle() {
  while (PumpWaitingMessages()) {
  }
}

}  // namespace nuvel
