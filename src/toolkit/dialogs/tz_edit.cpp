#include "toolkit/dialogs/tz_edit.h"

#include <algorithm>

#include "core/time/time_zone_table.h"
#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/controls.h"

namespace nuvel {

TZEdit::TZEdit(QWidget* parent, int id) : QComboBox(parent) {
  SetControlId(this, id);
  for (const TimeZoneRow& row : TimeZoneTable()) addItem(ToQt(row.Text()), row.minutes);
}

void TZEdit::SelectOffset(int minutes) { setCurrentIndex(TimeZoneRowOf(minutes)); }

int TZEdit::GetOffset() const { return currentData().toInt(); }

bool TZEdit::HasOffset(int minutes) {
  return std::ranges::any_of(TimeZoneTable(),
                             [minutes](const TimeZoneRow& row) { return row.minutes == minutes; });
}

}  // namespace nuvel
