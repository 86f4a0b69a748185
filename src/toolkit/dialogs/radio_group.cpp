#include "toolkit/dialogs/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <algorithm>

#include "toolkit/dialogs/controls.h"

namespace nuvel {
namespace {

// An exclusive button refuses to be unchecked.
void Uncheck(QAbstractButton* button) {
  const auto setExclusive = [button](bool exclusive) {
    button->setAutoExclusive(exclusive);
    if (QButtonGroup* group = button->group()) group->setExclusive(exclusive);
  };
  setExclusive(false);
  button->setChecked(false);
  setExclusive(true);
}

}  // namespace

void RadioGroup::SetSelection(int index) {
  if (index >= 0) return Button(std::min(index, count_ - 1))->setChecked(true);
  for (int i = 0; i < count_; ++i) Uncheck(Button(i));
}

int RadioGroup::GetSelection() const {
  for (int i = 0; i < count_; ++i) {
    if (Button(i)->isChecked()) return i;
  }
  return kNone;
}

void RadioGroup::EnableButton(int index, bool enable) { Button(index)->setEnabled(enable); }

void RadioGroup::EnableAll(bool enable) {
  for (int i = 0; i < count_; ++i) EnableButton(i, enable);
}

QAbstractButton* RadioGroup::Button(int index) const {
  return GetControl<QAbstractButton>(form_, firstId_ + index);
}

}  // namespace nuvel
