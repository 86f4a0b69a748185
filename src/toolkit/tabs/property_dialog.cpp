#include "toolkit/tabs/property_dialog.h"

#include <QKeyEvent>
#include <QShortcut>

#include "toolkit/tabs/property_tab.h"

namespace nuvel {

TPropertyDialog::TPropertyDialog(QWidget* parent, int resourceId, std::string_view caption,
                                 unsigned style)
    : YDialog(parent, resourceId, caption),
      strip_(new TPropertyTab(this, style, [this](int index) { PageChanged(index); })) {
  SetContents(ui::Column({ui::Grow(strip_), ui::OkCancelHelp()}));
  BindKey(Qt::CTRL | Qt::Key_PageDown, &TPropertyDialog::NextPage);
  BindKey(Qt::CTRL | Qt::Key_PageUp, &TPropertyDialog::PreviousPage);
}

void TPropertyDialog::AddPage(std::string_view caption, std::unique_ptr<TPropertyPage> page,
                              bool selectable) {
  page->SetOwner(*this, GetPageCount());
  strip_->AddTab(caption, std::move(page), selectable);
}

int TPropertyDialog::GetPageCount() const { return strip_->Count(); }

TPropertyPage& TPropertyDialog::GetPage(int index) const {
  return strip_->Page(index == kCurrentPage ? strip_->Current() : index);
}

void TPropertyDialog::SelectPage(int index) { strip_->SelectTab(index); }

void TPropertyDialog::NextPage() { strip_->SelectNext(1); }

void TPropertyDialog::PreviousPage() { strip_->SelectNext(-1); }

int TPropertyDialog::GetHelpContext() const {
  return GetPageCount() > 0 ? GetPage().GetHelpContext() : YDialog::GetHelpContext();
}

void TPropertyDialog::CmOk() {
  if (!AllPages([this](TPropertyPage& page) { return Agrees(page); })) return;
  if (AllPages([](TPropertyPage& page) { return !page.IsSetUp() || page.Apply(); })) {
    CloseWindow(IDOK);
  }
}

void TPropertyDialog::Destroy(int result) {
  YDialog::Destroy(result);
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i).Destroy(0);
}

void TPropertyDialog::SetupWindow() {
  YDialog::SetupWindow();
  if (GetPageCount() == 0) return strip_->hide();
  // The pages' controls have joined the tab order at its end.
  setTabOrder(Item(IDHELP), strip_);
  strip_->SetupWindow();
}

bool TPropertyDialog::event(QEvent* event) {
  // Sent before the key is looked up among the controls' mnemonics, so that a tab's comes first.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::AltModifier && strip_->SelectByMnemonic(key->key())) {
      event->accept();
      return true;
    }
  }
  return YDialog::event(event);
}

void TPropertyDialog::BindKey(QKeyCombination key, void (TPropertyDialog::*action)()) {
  connect(new QShortcut(key, this), &QShortcut::activated, this, action);
}

bool TPropertyDialog::Agrees(TPropertyPage& page) {
  if (!page.CanLeave()) {
    page.Activate();
    return false;
  }
  if (!page.IsSetUp() || !page.FirstInvalidEdit()) return true;
  page.Activate();
  return page.CanClose();
}

bool TPropertyDialog::AllPages(const std::function<bool(TPropertyPage&)>& test) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    if (!test(GetPage(i))) return false;
  }
  return true;
}

}  // namespace nuvel
