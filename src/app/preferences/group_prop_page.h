#pragma once

#include "store/groups/group_props.h"
#include "toolkit/tabs/property_page.h"

namespace nuvel {

enum class PropsOf { Groups, Defaults };

// The page of one category of a GroupProps record. For groups it starts with the box that decides
// whose values count.
class GroupPropPage : public TPropertyPage {
 public:
  static constexpr int kOverride = 101;

  bool Apply() final;
  // Whether the page's own values are in force.
  bool IsOverriding() const;

 protected:
  struct ResourceIds {
    int groups;
    int defaults;
  };

  GroupPropPage(ResourceIds ids, PropsOf owner, PropSource& source);

  bool IsForGroups() const { return owner_ == PropsOf::Groups; }
  // Clicking one of the `switches` runs EnableControls.
  void SetRows(ui::Items items, std::initializer_list<int> switches = {});

  virtual void ShowValues() = 0;
  virtual void StoreValues() = 0;
  virtual void EnableControls(bool inForce) = 0;

 private:
  void SetupWindow() final;

  PropsOf owner_;
  PropSource& source_;
};

}  // namespace nuvel
