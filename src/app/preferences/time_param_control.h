#pragma once

#include <QCheckBox>
#include <string_view>

namespace nuvel {

class NumEdit;

struct TimeParam {
  bool on;
  int seconds;
};

// A check box that switches an edit of seconds on and off.
class TimeParamControl : public QCheckBox {
 public:
  TimeParamControl(QWidget* page, int id, std::string_view text, int editId);

  // To be placed beside the box.
  NumEdit* SecondsEdit() const { return seconds_; }
  TimeParam Read() const;
  void SetState(TimeParam state);

 private:
  NumEdit* seconds_;
};

}  // namespace nuvel
