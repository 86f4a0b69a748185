/*
 * Reads, searches and fills list boxes and combo boxes through their item models, which lets both
 * kinds share one set of helpers. Comparisons ignore case.
 */
#include "toolkit/dialogs/list_controls.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

std::string TextAt(const QAbstractItemModel& items, int index) {
  return FromQt(items.index(index, 0).data().toString());
}

// Searches in a circle, from the item below `after` round to `after` itself: with 4 items and an
// `after` of 2 the order is 3, 0, 1, 2. A negative `after` starts at 0, and an empty model never
// reaches the modulo by zero.
std::optional<int> FindExact(const QAbstractItemModel& items, std::string_view text, int after) {
  const int count = items.rowCount();
  for (int step = 1; step <= count; ++step) {
    const int index = (std::max(after, -1) + step) % count;
    if (EqualIgnoringCase(TextAt(items, index), text)) return index;
  }
  return std::nullopt;
}

// Relies on the items being sorted already. A text equal to existing ones lands behind them,
// because <= steps past equals.
int SortedPlace(const QAbstractItemModel& items, std::string_view text) {
  int index = 0;
  while (index < items.rowCount() && CompareIgnoringCase(TextAt(items, index), text) <= 0) ++index;
  return index;
}

}  // namespace

std::string GetListBoxItemText(const YListBox& list, int index) {
  return TextAt(*list.model(), index);
}

std::string GetComboBoxItemText(const YComboBox& combo, int index) {
  return TextAt(*combo.model(), index);
}

std::optional<int> FindListBoxItemExact(const YListBox& list, std::string_view text, int after) {
  return FindExact(*list.model(), text, after);
}

std::optional<int> FindComboBoxItemExact(const YComboBox& combo, std::string_view text, int after) {
  return FindExact(*combo.model(), text, after);
}

int AddSorted(YComboBox& combo, std::string_view text, int data) {
  const int index = SortedPlace(*combo.model(), text);
  combo.insertItem(index, ToQt(text), data);
  return index;
}

}  // namespace nuvel
