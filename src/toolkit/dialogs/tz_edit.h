#pragma once

#include <QComboBox>

namespace nuvel {

// The drop-down list of time zones. Offsets are minutes east of Greenwich.
class TZEdit : public QComboBox {
 public:
  TZEdit(QWidget* parent, int id);

  // The first zone with exactly that offset, or else Greenwich.
  void SelectOffset(int minutes);
  int GetOffset() const;
};

}  // namespace nuvel
