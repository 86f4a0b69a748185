#pragma once

class QWidget;

namespace nuvel {

struct GroupProps;

// The record of one group, or the mixed one of several. It is changed only when the user chooses
// OK, and then the answer is true.
bool EditGroupProps(QWidget* parent, GroupProps& props);

// Saves the defaults on OK.
void EditDefaultGroupProps(QWidget* parent);

}  // namespace nuvel
