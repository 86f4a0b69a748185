#pragma once

#include <memory>
#include <vector>

#include "platform/system/clock.h"

namespace nuvel {

// The program's clock while it lives. It moves only when told to.
class FakeClock : public Clock {
 public:
  static constexpr int64_t kStart = 1'772'366'400;  // Sunday 2026-03-01 12:00:00 GMT.

  // Runs every ticker that comes due on the way, and what that posts.
  void Advance(int64_t milliseconds);
  void SetUtcSeconds(int64_t seconds) { utcMs_ = seconds * 1000; }
  void SetLocalOffset(int seconds) { localOffset_ = seconds; }
  int RunningTickers() const;

  int64_t TickCount() override { return ticks_; }
  int64_t UtcSeconds() override { return utcMs_ / 1000; }
  int LocalOffset() override { return localOffset_; }
  std::unique_ptr<Ticker> StartTicker(int intervalMs, std::function<void()> tick) override;

 private:
  struct Schedule;
  std::shared_ptr<Schedule> NextDue() const;
  void MoveTo(int64_t ticks);

  int64_t ticks_ = 1'000'000;
  int64_t utcMs_ = kStart * 1000;
  int localOffset_ = 0;
  std::vector<std::weak_ptr<Schedule>> schedules_;
  Seam<Clock> seam_{*this};
};

}  // namespace nuvel
