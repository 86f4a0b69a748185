#include "toolkit/dialogs/tip_schedule.h"

#include <utility>

#include "platform/system/clock.h"

namespace nuvel {
namespace {

constexpr QPoint kFromPointer(-2, 22);
constexpr int kScreenMargin = 2;
constexpr int kAbovePointer = 42;

}  // namespace

QPoint TipPosition(QPoint pointer, QSize tip, QRect screen) {
  QRect rect(pointer + kFromPointer, tip);
  if (rect.left() < screen.left()) {
    rect.moveLeft(screen.left() + kScreenMargin);
  } else if (rect.right() > screen.right()) {
    rect.moveRight(screen.right() - kScreenMargin);
  }
  if (rect.bottom() > screen.bottom()) rect.translate(0, -kAbovePointer);
  return rect.topLeft();
}

TipSchedule::TipSchedule(std::function<bool()> show, std::function<void()> hide)
    : show_(std::move(show)), hide_(std::move(hide)) {}

TipSchedule::~TipSchedule() = default;

void TipSchedule::Request() {
  const int delay = std::exchange(tipsActive_, true) ? kNextDelayMs : kFirstDelayMs;
  timer_ = Clock::Get().StartTicker(delay, [this] { Show(); });
}

void TipSchedule::Hide() {
  timer_.reset();
  hide_();
}

void TipSchedule::Reset() {
  Hide();
  tipsActive_ = false;
}

void TipSchedule::Show() {
  if (!show_()) return Reset();
  timer_ = Clock::Get().StartTicker(kShownMs, [this] { Reset(); });
}

}  // namespace nuvel
