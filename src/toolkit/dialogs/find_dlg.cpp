/*
 * Lays out a search box whose two Find buttons pass the typed text to the derived class's Search,
 * differing only in whether it starts from the beginning. Success closes the dialog with IDOK;
 * otherwise it stays open with its text.
 */
#include "toolkit/dialogs/find_dlg.h"

#include <QPushButton>

#include "toolkit/dialogs/y_edit.h"

namespace nuvel {

FindDlg::FindDlg(QWidget* owner, std::string_view caption, std::string_view startText,
                 int textLimit)
    : YDialog(owner, kResourceId, caption) {
  SetContents(ui::Column({
      ui::Form({{"Find &What:", ui::Wide(new YEdit(this, kText, kPlainEdit, textLimit), 44)}}),
      ui::ButtonRow({ui::Button(kFindFirst, "&Find First"), ui::Button(kFindNext, "Find &Next"),
                     ui::Button(IDCANCEL, "Cancel"), ui::Button(IDHELP, "Help")}),
  }));
  OnChange(kText, [this] { UpdateButtons(); });
  OnCommand(kFindFirst, [this] { Find(true); });
  OnCommand(kFindNext, [this] { Find(false); });
  SetDefaultButton(kFindFirst);
  SetItemText(kText, startText);
  // An empty start text need not raise a change, so the buttons get their first state here.
  UpdateButtons();
  GotoItem(kText);
}

void FindDlg::UpdateButtons() { EnableItems({kFindFirst, kFindNext}, !GetItemText(kText).empty()); }

void FindDlg::Find(bool fromStart) {
  if (Search(fromStart, GetItemText(kText))) Destroy(IDOK);
}

}  // namespace nuvel
