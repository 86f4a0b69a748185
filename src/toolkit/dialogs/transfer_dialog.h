#pragma once

#include <QDialog>
#include <map>
#include <string>

namespace nuvel {

struct TfElement {
  std::string text;
  Qt::CheckState check = Qt::Unchecked;
  // When given, it stands in for the two above and holds the control's own kind of value.
  QVariant* buffer = nullptr;
};

// By control id.
using TTransferArray = std::map<int, TfElement>;

// Copies the contents of its numbered controls to and from a table.
class TTransferDialog : public QDialog {
 public:
  enum class Direction { Get, Set };

  using QDialog::QDialog;

  // Not owned. Without one, nothing is transferred.
  void SetTransferArray(TTransferArray* values) { values_ = values; }
  // A control that the table lacks gets an empty element.
  void TransferData(Direction direction);

 private:
  TTransferArray* values_ = nullptr;
};

}  // namespace nuvel
