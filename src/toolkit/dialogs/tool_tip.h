#pragma once

#include <QWidget>
#include <string_view>

#include "toolkit/dialogs/tip_schedule.h"

namespace nuvel {

// The small window that names the button under the pointer. It comes only while its owner's window
// is the active one.
class TToolTip : public QWidget {
 public:
  explicit TToolTip(QWidget* owner);

  // Hides the tip, and has it come back with that text unless it is empty.
  void SetText(std::string_view text);
  void Hide() { schedule_.Hide(); }
  void Reset() { schedule_.Reset(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool OwnerIsActive() const;
  bool ShowAtPointer();

  TipSchedule schedule_;
};

}  // namespace nuvel
