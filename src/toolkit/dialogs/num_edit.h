#pragma once

#include <cstdint>

#include "toolkit/dialogs/y_edit.h"

namespace nuvel {

// An edit for a whole number. One outside its range is refused when the dialog closes.
class NumEdit : public YEdit {
 public:
  NumEdit(QWidget* parent, int id, int minimum, int maximum, int textLimit = 0,
          unsigned options = kPlainEdit);

  // Limited to the range.
  void SetValue(int64_t value);
  int64_t GetValue() const;
  // For storing: a disabled edit is never refused, so it may hold any number.
  int GetValueInRange() const;

  bool IsValid() const override { return GetValue() == GetValueInRange(); }

 protected:
  std::string ErrorText() const override;

 private:
  int minimum_;
  int maximum_;
};

inline constexpr int kMaxShort = 32767;

// For up to five digits, from 0 to kMaxShort.
NumEdit* NewShortEdit(QWidget* parent, int id);

}  // namespace nuvel
