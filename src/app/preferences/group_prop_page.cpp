/*
 * Moves one category of the properties between the record and the controls of a tab. SetupWindow
 * fills the override box and the values first and calls EnableControls last, because that step
 * reads the boxes. Apply goes the other way, storing the source and then the values, even while
 * the override is off.
 */
#include "app/preferences/group_prop_page.h"

#include <QCheckBox>

namespace nuvel {
namespace {

Qt::CheckState StateOf(PropSource source) {
  if (source == PropSource::Own) return Qt::Checked;
  return source == PropSource::Mixed ? Qt::PartiallyChecked : Qt::Unchecked;
}

PropSource SourceOf(Qt::CheckState state) {
  if (state == Qt::Checked) return PropSource::Own;
  return state == Qt::PartiallyChecked ? PropSource::Mixed : PropSource::Defaults;
}

}  // namespace

// source_ refers into the caller's record, which must outlive the page.
GroupPropPage::GroupPropPage(ResourceIds ids, PropsOf owner, PropSource& source)
    : TPropertyPage(owner == PropsOf::Groups ? ids.groups : ids.defaults),
      owner_(owner),
      source_(source) {}

bool GroupPropPage::Apply() {
  // The defaults page has no kOverride box, so its source is left as it was.
  if (IsForGroups()) source_ = SourceOf(Item<QCheckBox>(kOverride)->checkState());
  StoreValues();
  return true;
}

bool GroupPropPage::IsOverriding() const { return !IsForGroups() || IsItemChecked(kOverride); }

void GroupPropPage::SetRows(ui::Items items, std::initializer_list<int> switches) {
  if (IsForGroups()) {
    items.insert(items.begin(), {ui::Check(kOverride, "&Override default settings"), ui::Gap()});
  }
  items.push_back(ui::Stretch());
  SetContents(ui::Column(items));
  const auto enable = [this] { EnableControls(IsOverriding()); };
  if (IsForGroups()) OnCommand(kOverride, enable);
  for (const int button : switches) OnCommand(button, enable);
}

void GroupPropPage::SetupWindow() {
  TPropertyPage::SetupWindow();
  // A box that is set grey becomes a three-state one.
  if (IsForGroups()) Item<QCheckBox>(kOverride)->setCheckState(StateOf(source_));
  ShowValues();
  EnableControls(IsOverriding());
}

}  // namespace nuvel
