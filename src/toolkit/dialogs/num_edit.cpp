#include "toolkit/dialogs/num_edit.h"

#include <QRegularExpressionValidator>
#include <algorithm>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "toolkit/dialogs/dialog_layout.h"

namespace nuvel {
namespace {

constexpr int kLeastDigitsShown = 6;
constexpr int kShortTextLimit = 6;

// Holds back all but digits. The range cannot be judged until the number is finished.
class NumValidator : public QRegularExpressionValidator {
 public:
  NumValidator(bool isSigned, QObject* parent)
      : QRegularExpressionValidator(QRegularExpression(isSigned ? "-?[0-9]*" : "[0-9]*"), parent) {}
};

}  // namespace

NumEdit::NumEdit(QWidget* parent, int id, int minimum, int maximum, int textLimit, unsigned options)
    : YEdit(parent, id, options, textLimit), minimum_(minimum), maximum_(maximum) {
  setValidator(new NumValidator(minimum < 0, this));
  ui::Narrow(this, std::max(kLeastDigitsShown, textLimit));
}

void NumEdit::SetValue(int64_t value) {
  SetText(std::to_string(std::clamp<int64_t>(value, minimum_, maximum_)));
}

int64_t NumEdit::GetValue() const { return LeadingNumber(GetText()); }

int NumEdit::GetValueInRange() const {
  return static_cast<int>(std::clamp<int64_t>(GetValue(), minimum_, maximum_));
}

std::string NumEdit::ErrorText() const {
  return FormatString("Please enter a number from %d to %d.", minimum_, maximum_);
}

NumEdit* NewShortEdit(QWidget* parent, int id) {
  return new NumEdit(parent, id, 0, kMaxShort, kShortTextLimit);
}

}  // namespace nuvel
