#pragma once

#include <QRect>
#include <functional>
#include <memory>

namespace nuvel {

class Ticker;

// Below the pointer; above it at the bottom of the screen.
QPoint TipPosition(QPoint pointer, QSize tip, QRect screen);

// When a tip comes and goes. The first takes a while; those that follow it come at once.
class TipSchedule {
 public:
  static constexpr int kFirstDelayMs = 750;
  static constexpr int kNextDelayMs = 200;
  static constexpr int kShownMs = 5000;

  // `show` answers whether it did.
  TipSchedule(std::function<bool()> show, std::function<void()> hide);
  ~TipSchedule();

  void Request();
  void Hide();
  // Hides, and makes the next tip a first one again.
  void Reset();

 private:
  void Show();

  std::function<bool()> show_;
  std::function<void()> hide_;
  std::unique_ptr<Ticker> timer_;
  bool tipsActive_ = false;
};

}  // namespace nuvel
