/*
 * Passes what a page asks for, such as another page, OK or Cancel, on to its dialog, so SetOwner
 * has to come before any of these calls.
 */
#include "toolkit/tabs/property_page.h"

#include "toolkit/tabs/property_dialog.h"

namespace nuvel {

void TPropertyPage::SetOwner(TPropertyDialog& owner, int index) {
  owner_ = &owner;
  index_ = index;
}

void TPropertyPage::Select(int index) { owner_->SelectPage(index == kThisPage ? index_ : index); }

void TPropertyPage::SelectNext() { owner_->NextPage(); }

void TPropertyPage::SelectPrevious() { owner_->PreviousPage(); }

void TPropertyPage::CmOk() { owner_->CmOk(); }

void TPropertyPage::CmCancel() { owner_->CmCancel(); }

}  // namespace nuvel
