#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/system/seam.h"

namespace nuvel {

// Stops its periodic call when destroyed, which may happen inside that call.
class Ticker {
 public:
  virtual ~Ticker() = default;
};

// The time of the machine. The base class is the real thing.
class Clock {
 public:
  static Clock& Get() { return Seam<Clock>::Current(); }
  static Clock& Native();
  virtual ~Clock() = default;

  // Milliseconds since the machine started. Never wraps and never goes back.
  virtual int64_t TickCount();
  // Seconds since 1970-01-01 00:00 GMT.
  virtual int64_t UtcSeconds();
  // Seconds by which the machine's own wall clock is ahead of GMT now.
  virtual int LocalOffset();
  // Calls `tick` from the event loop every `intervalMs`. Null when there is no event loop.
  virtual std::unique_ptr<Ticker> StartTicker(int intervalMs, std::function<void()> tick);
};

}  // namespace nuvel
