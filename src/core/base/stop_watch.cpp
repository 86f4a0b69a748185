/*
 * Adds up the ticks between Start and Stop; an engaged start_ means the watch is running.
 */
#include "core/base/stop_watch.h"

#include "platform/system/clock.h"

namespace nuvel {

void StopWatch::Start() {
  // Starting a running watch keeps its first start.
  if (!start_) start_ = Clock::Get().TickCount();
}

void StopWatch::Stop() {
  accumulated_ = Elapsed();
  start_.reset();
}

void StopWatch::Clear() { *this = StopWatch(); }

void StopWatch::Restart() { *this = StopWatch(true); }

int64_t StopWatch::Elapsed() const {
  return accumulated_ + (start_ ? Clock::Get().TickCount() - *start_ : 0);
}

}  // namespace nuvel
