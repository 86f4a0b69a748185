#include "toolkit/dialogs/transfer_dialog.h"

#include <QCheckBox>
#include <QMetaProperty>

#include "toolkit/dialogs/controls.h"

namespace nuvel {
namespace {

void Get(const QWidget* control, TfElement& element) {
  if (element.buffer) {
    *element.buffer = control->metaObject()->userProperty().read(control);
  } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    element.check = box->checkState();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    element.check = button->isChecked() ? Qt::Checked : Qt::Unchecked;
  } else {
    element.text = GetControlText(control);
  }
}

void Set(QWidget* control, const TfElement& element) {
  if (element.buffer) {
    control->metaObject()->userProperty().write(control, *element.buffer);
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    box->setCheckState(element.check);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setChecked(element.check != Qt::Unchecked);
  } else {
    SetControlText(control, element.text);
  }
}

}  // namespace

void TTransferDialog::TransferData(Direction direction) {
  if (!values_) return;
  for (QWidget* control : ControlsOf(this)) {
    TfElement& element = (*values_)[ControlId(control)];
    direction == Direction::Get ? Get(control, element) : Set(control, element);
  }
}

}  // namespace nuvel
