#pragma once

#include <optional>
#include <string>
#include <string_view>

class QComboBox;
class QListWidget;

namespace nuvel {

using YListBox = QListWidget;
using YComboBox = QComboBox;

// Empty for an index that the list does not have.
std::string GetListBoxItemText(const YListBox& list, int index);
std::string GetComboBoxItemText(const YComboBox& combo, int index);

// The first item of exactly that text, whatever its case: from the one after `after`, and round
// again from the top.
std::optional<int> FindListBoxItemExact(const YListBox& list, std::string_view text,
                                        int after = -1);
std::optional<int> FindComboBoxItemExact(const YComboBox& combo, std::string_view text,
                                         int after = -1);

// Keeps a list in the order of its texts, whatever their case. Returns the new item's index.
int AddSorted(YComboBox& combo, std::string_view text, int data);

}  // namespace nuvel
