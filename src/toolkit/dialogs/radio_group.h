#pragma once

class QAbstractButton;
class QWidget;

namespace nuvel {

// The radio buttons of a form that have consecutive ids. They need not exist yet when it is made.
class RadioGroup {
 public:
  static constexpr int kNone = -1;

  RadioGroup(const QWidget* form, int firstId, int count)
      : form_(form), firstId_(firstId), count_(count) {}

  // An index beyond the last button checks that one; a negative one checks none.
  void SetSelection(int index);
  int GetSelection() const;
  void EnableButton(int index, bool enable);
  void EnableAll(bool enable);

 private:
  QAbstractButton* Button(int index) const;

  const QWidget* form_;
  int firstId_;
  int count_;
};

}  // namespace nuvel
