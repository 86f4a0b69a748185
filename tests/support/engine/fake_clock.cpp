#include "support/engine/fake_clock.h"

#include <algorithm>

#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

struct HeldTicker : Ticker {
  explicit HeldTicker(std::shared_ptr<void> schedule) : held(std::move(schedule)) {}
  std::shared_ptr<void> held;
};

}  // namespace

struct FakeClock::Schedule {
  int interval;
  int64_t due;
  std::function<void()> tick;
};

std::unique_ptr<Ticker> FakeClock::StartTicker(int intervalMs, std::function<void()> tick) {
  auto schedule =
      std::make_shared<Schedule>(Schedule{intervalMs, ticks_ + intervalMs, std::move(tick)});
  schedules_.push_back(schedule);
  return std::make_unique<HeldTicker>(schedule);
}

int FakeClock::RunningTickers() const {
  return static_cast<int>(std::count_if(schedules_.begin(), schedules_.end(),
                                        [](const auto& schedule) { return !schedule.expired(); }));
}

std::shared_ptr<FakeClock::Schedule> FakeClock::NextDue() const {
  std::shared_ptr<Schedule> next;
  for (const auto& entry : schedules_) {
    const auto schedule = entry.lock();
    if (schedule && (!next || schedule->due < next->due)) next = schedule;
  }
  return next;
}

void FakeClock::MoveTo(int64_t ticks) {
  if (ticks < ticks_) return;  // A ticker's call has advanced the clock further itself.
  utcMs_ += ticks - ticks_;
  ticks_ = ticks;
}

void FakeClock::Advance(int64_t milliseconds) {
  const int64_t end = ticks_ + milliseconds;
  for (auto next = NextDue(); next && next->due <= end; next = NextDue()) {
    MoveTo(next->due);
    next->due += next->interval;
    const std::function<void()> tick = next->tick;
    next.reset();
    RunGuarded(tick);
    PumpWaitingMessages();
  }
  MoveTo(end);
}

}  // namespace nuvel
