/*
 * Serves every WinTimer from one shared ticker. A timer enters the list when constructed and
 * leaves it when destroyed; each tick walks a copy of the list and calls those that are due. The
 * ticker starts with the first timer and stops with the last.
 */
#include "core/base/win_timer.h"

#include <algorithm>
#include <vector>

#include "core/base/xerror.h"
#include "platform/system/clock.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr int kSharedIntervalMs = 1000;
constexpr uint32_t kZeroInterval = 0x3015010A;
constexpr uint32_t kNoTimerAvailable = 0x301500B4;

}  // namespace

class WinTimerStatics {
 public:
  static WinTimerStatics& Get() {
    static WinTimerStatics statics;
    return statics;
  }

  void Add(WinTimer* timer) {
    if (!ticker_) ticker_ = Clock::Get().StartTicker(kSharedIntervalMs, [this] { TimerProc(); });
    if (!ticker_) throw XError(kNoTimerAvailable, IDS_NO_TIMERS);
    timers_.push_back(timer);
  }

  void Remove(WinTimer* timer) {
    std::erase(timers_, timer);
    // Nulled, not erased, since TimerProc may be iterating over pass_.
    std::replace(pass_.begin(), pass_.end(), timer, static_cast<WinTimer*>(nullptr));
    if (timers_.empty()) ticker_.reset();
  }

 private:
  void TimerProc() {
    // A tick that arrives while a Tick runs is dropped; refilling pass_ would break the loop under
    // way.
    if (!pass_.empty()) return;
    pass_ = timers_;
    for (WinTimer* const timer : pass_) {
      if (timer) CallWhenDue(*timer);
    }
    pass_.clear();
  }

  static void CallWhenDue(WinTimer& timer) {
    const int64_t now = Clock::Get().TickCount();
    if (now < timer.due_) return;
    // Set before the call, which may delete the timer. Late ticks are not made up: with interval
    // 5000, a call at 10400 makes the next due at 15400.
    timer.due_ = now + timer.interval_;
    RunGuarded([&] { timer.Tick(now); });
  }

  std::vector<WinTimer*> timers_;
  // The timers of the pass under way, null where one has gone since. Not empty means busy.
  std::vector<WinTimer*> pass_;
  std::unique_ptr<Ticker> ticker_;
};

WinTimer::WinTimer(int intervalMs)
    : interval_(intervalMs), due_(Clock::Get().TickCount() + intervalMs) {
  if (intervalMs <= 0) throw XError(kZeroInterval, kInternalError);
  WinTimerStatics::Get().Add(this);
}

WinTimer::~WinTimer() { WinTimerStatics::Get().Remove(this); }

}  // namespace nuvel
