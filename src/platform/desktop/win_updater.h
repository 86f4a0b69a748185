#pragma once

#include <QWidget>

namespace nuvel {

// Holds back a window's painting for a scope, and repaints it afterwards.
class WinUpdater {
 public:
  explicit WinUpdater(QWidget* window) : window_(window), wasEnabled_(window->updatesEnabled()) {
    if (wasEnabled_) window_->setUpdatesEnabled(false);
  }
  ~WinUpdater() {
    if (wasEnabled_) window_->setUpdatesEnabled(true);
  }
  WinUpdater(const WinUpdater&) = delete;
  WinUpdater& operator=(const WinUpdater&) = delete;

 private:
  QWidget* window_;
  bool wasEnabled_;
};

}  // namespace nuvel
