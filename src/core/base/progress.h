#pragma once

#include <cstdint>

namespace nuvel {

// Where long work tells how far it has come. The base class shows nothing.
class Progress {
 public:
  virtual ~Progress() = default;

  // Starts a phase that covers `percent` of what the finished phases leave.
  virtual void BeginPhase(int /*percent*/) {}
  // May run the event loop.
  virtual void SetProgress(int64_t /*done*/, int64_t /*total*/) {}
  // Whether the program is to end before the work is done. Work that can stop between its steps
  // without harm asks.
  virtual bool StopRequested() const { return false; }
};

}  // namespace nuvel
