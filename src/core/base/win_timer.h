#pragma once

#include <cstdint>

namespace nuvel {

// A periodic object. All of them share one timer that ticks once a second, and only while any of
// them exists; each is called at the first tick at or after its due time.
class WinTimer {
 public:
  explicit WinTimer(int intervalMs);
  virtual ~WinTimer();
  WinTimer(const WinTimer&) = delete;
  WinTimer& operator=(const WinTimer&) = delete;

 protected:
  // May delete this timer or any other. No timer is called while a Tick runs.
  virtual void Tick(int64_t /*tickCount*/) {}

 private:
  friend class WinTimerStatics;
  int interval_;
  int64_t due_;
};

}  // namespace nuvel
