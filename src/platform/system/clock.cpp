/*
 * Reads the system's monotonic and wall clocks, and makes periodic calls from a Qt timer that
 * passes each tick through RunGuarded. The application object is the timer's parent, so
 * StartTicker needs it to exist; the ticker itself only points to the timer.
 */
#include "platform/system/clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <ctime>

#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

class LoopTicker : public Ticker {
 public:
  LoopTicker(int intervalMs, std::function<void()> tick)
      : timer_(new QTimer(QCoreApplication::instance())) {
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->callOnTimeout([tick = std::move(tick)] { RunGuarded(tick); });
    timer_->start(intervalMs);
  }

  ~LoopTicker() override {
    // The application deletes its child timers when it goes, which leaves this pointer null.
    if (!timer_) return;
    timer_->stop();
    timer_->deleteLater();  // It may be in the middle of its call.
  }

 private:
  QPointer<QTimer> timer_;
};

}  // namespace

Clock& Clock::Native() {
  static Clock native;
  return native;
}

int64_t Clock::TickCount() {
  const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count();
}

int64_t Clock::UtcSeconds() { return std::time(nullptr); }

int Clock::LocalOffset() {
  const std::time_t now = UtcSeconds();
  std::tm local = {};
  // localtime_r is not required to look at TZ by itself.
  tzset();
  return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

std::unique_ptr<Ticker> Clock::StartTicker(int intervalMs, std::function<void()> tick) {
  if (!QCoreApplication::instance()) return nullptr;
  return std::make_unique<LoopTicker>(intervalMs, std::move(tick));
}

}  // namespace nuvel
