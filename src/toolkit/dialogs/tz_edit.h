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

  // Whether some zone of the list has exactly that offset.
  static bool HasOffset(int minutes);
};

}  // namespace nuvel
