#include "app/dialogs/sig_name_dlg.h"

#include <QLabel>

#include "core/base/message_box.h"
#include "online/outbox/signature_table.h"
#include "store/groups/group_props.h"
#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

// Asks for a name until the table takes it.
class SigNameDlg : public YDialog {
 public:
  std::optional<std::string> Run() {
    if (RunModal() != IDOK) return std::nullopt;
    return name_->GetText();
  }

 protected:
  SigNameDlg(QWidget* parent, int resourceId, std::string_view caption, int editId)
      : YDialog(parent, resourceId, caption),
        caption_(caption),
        name_(new YEdit(this, editId, kRequireText | kTrimText)) {
    name_->LimitText(GroupProps::kMaxSignatureLength);
  }

  ui::Item NameRow(std::string_view label) const {
    return ui::Form({{label, ui::Wide(name_, 36)}});
  }
  virtual bool Take(const std::string& name) = 0;

 private:
  void CmOk() override {
    if (Take(name_->GetText())) return YDialog::CmOk();
    MessageBoxFmt(MB_ICONEXCLAMATION, caption_,
                  "Name \"%.400s\" already exists.  Choose a different name.", name_->GetText());
    GotoControl(name_);
  }

  std::string caption_;
  YEdit* name_;
};

class AddSigDlg : public SigNameDlg {
 public:
  AddSigDlg(QWidget* parent, SignatureTable& table)
      : SigNameDlg(parent, kResourceId, "Add Signature", kName), table_(table) {
    SetContents(ui::Column({NameRow("&Name:"), ui::OkCancelHelp()}));
  }

 private:
  static constexpr int kResourceId = 20518;
  static constexpr int kName = 101;

  bool Take(const std::string& name) override { return table_.Add(Signature(name)); }

  SignatureTable& table_;
};

class RenameSigDlg : public SigNameDlg {
 public:
  RenameSigDlg(QWidget* parent, SignatureTable& table, const std::string& oldName)
      : SigNameDlg(parent, kResourceId, "Rename Signature", kNewName),
        table_(table),
        oldName_(oldName) {
    SetContents(ui::Column({
        ui::Text(FormatString("Old Name: %.400s", oldName), kOldName),
        NameRow("&New Name:"),
        ui::OkCancelHelp(),
    }));
  }

 private:
  static constexpr int kResourceId = 20519;
  enum Control { kOldName = 101, kNewName = 102 };

  bool Take(const std::string& name) override { return table_.Rename(oldName_, name); }

  SignatureTable& table_;
  std::string oldName_;
};

}  // namespace

std::optional<std::string> RunAddSigDlg(QWidget* parent, SignatureTable& table) {
  return AddSigDlg(parent, table).Run();
}

std::optional<std::string> RunRenameSigDlg(QWidget* parent, SignatureTable& table,
                                           const std::string& oldName) {
  return RenameSigDlg(parent, table, oldName).Run();
}

}  // namespace nuvel
