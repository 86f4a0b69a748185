#pragma once

#include <string_view>

#include "online/front_end.h"

class QLabel;
class QMainWindow;
class QString;

namespace nuvel {

class CommandActions;
class TTipControlBar;
class TTipStatusBar;

// The frame's tool bar and status bar.
class FrameBars {
 public:
  // `actions` must hold the commands of the menus already.
  FrameBars(QMainWindow& frame, const CommandActions& actions);

  void SetMessage(std::string_view text, StatusPaint paint);
  void SetTaskStatus(std::string_view text);
  // An empty hint brings the message back.
  void ShowHint(const QString& hint);
  void HideTip();
  void ShowAsTheSettingsSay();
  // Runs the buttons' enablers and counts the allocations.
  void IdleAction();

 private:
  void AddButtons();

  const CommandActions& actions_;
  TTipControlBar* toolBar_;
  TTipStatusBar* statusBar_;
  QLabel* taskState_;
  QLabel* allocations_ = nullptr;
};

}  // namespace nuvel
