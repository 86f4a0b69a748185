#pragma once

#include <QWidget>

#include "core/base/win_timer.h"

namespace nuvel {

// The picture of the start, and the About box. A key or a click posts CM_STARTUPDONE to the frame;
// at the start, so does the splash time.
class SplashScreen : public QWidget, private WinTimer {
 public:
  enum class Mode { StartUp, About };

  SplashScreen(QWidget& frame, Mode mode);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* /*event*/) override { Dismiss(); }
  void mousePressEvent(QMouseEvent* /*event*/) override { Dismiss(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  void Tick(int64_t tickCount) override;
  void Dismiss();

  QWidget& frame_;
  Mode mode_;
};

}  // namespace nuvel
