/*
 * Runs the group properties dialog, either on a caller's record or on the defaults. The same tabs
 * serve both; owner picks the dialog's id and title and tells the pages whether to show the
 * override box. The pages refer to props directly, so the record has to live until RunModal
 * returns, as it does in both functions.
 */
#include "app/preferences/group_props_dlg.h"

#include "app/preferences/group_prop_pages.h"
#include "toolkit/tabs/property_dialog.h"

namespace nuvel {
namespace {

constexpr int kGroupsDialog = 20612;
constexpr int kDefaultsDialog = 20636;

class GroupPropsDlg : public TPropertyDialog {
 public:
  GroupPropsDlg(QWidget* parent, GroupProps& props, PropsOf owner)
      : TPropertyDialog(parent, owner == PropsOf::Groups ? kGroupsDialog : kDefaultsDialog,
                        owner == PropsOf::Groups ? "Group Properties" : "Default Group Properties",
                        /*style=*/0) {
    AddPage("Marking Articles Read", std::make_unique<MarkReadPage>(props, owner));
    AddPage("Purging", std::make_unique<PurgePage>(props, owner));
    AddPage("Retrieving", std::make_unique<RetrievePage>(props, owner));
    AddPage("Posting", std::make_unique<PostingPage>(props, owner));
    AddPage("Attachments", std::make_unique<AttachPage>(props, owner));
  }
};

}  // namespace

bool EditGroupProps(QWidget* parent, GroupProps& props) {
  return GroupPropsDlg(parent, props, PropsOf::Groups).RunModal() == IDOK;
}

void EditDefaultGroupProps(QWidget* parent) {
  // A local copy, so Cancel leaves the stored defaults alone.
  GroupProps props = DefGroupProps::Get();
  if (GroupPropsDlg(parent, props, PropsOf::Defaults).RunModal() == IDOK) DefGroupProps::Set(props);
}

}  // namespace nuvel
