#include "app/dialogs/sig_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/dialogs/sig_name_dlg.h"
#include "app/dialogs/signature_list.h"
#include "core/base/message_box.h"
#include "online/outbox/signature_table.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"
#include "store/groups/group_props.h"
#include "toolkit/dialogs/file_dialog.h"
#include "toolkit/dialogs/list_controls.h"
#include "toolkit/dialogs/multi_line_edit.h"
#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

constexpr int kSignaturesDialog = 20517;
constexpr int kListLines = 7;
constexpr int kTextLines = 8;

enum Control {
  kNames = 101,
  kAdd = 102,
  kDelete = 103,
  kSettings = 104,
  kFile = 106,
  kRename = 107,
  kBrowse = 108,
  kText = 109,
  kFileLabel = 110,
  kTextLabel = 111,
  kNamesLabel = 112,
  kDefault = 113,
};

std::string_view TextLabel(SignatureStatus status) {
  if (status == SignatureStatus::WritableFile) return "&Text (changes will be saved to the file):";
  return status == SignatureStatus::ReadOnlyFile ? "&Text (file is read-only):" : "&Text";
}

QWidget* LinesHigh(QWidget* control, int lines) {
  control->setFixedHeight(lines * control->fontMetrics().lineSpacing());
  return control;
}

class SigDlg : public YDialog {
 public:
  explicit SigDlg(QWidget* parent);

 private:
  ui::Item Contents();
  const Signature* Current() const { return table_.Find(current_); }
  void FillLists(const std::string& defaultName);
  void SelectCurrent();
  void Refresh();
  void ShowText();
  bool KeepEdits();

  void NameSelected();
  void Add();
  void Rename();
  void Delete();
  void Browse();
  void CmOk() override;

  SignatureTable table_;
  std::string current_;  // Empty while there are no signatures.
  QListWidget* names_ = ui::List(kNames);
  QComboBox* default_ = ui::Combo(kDefault);
  MultiLineEdit* text_ = new MultiLineEdit(this, kText, Signature::kMaxLength);
  PathEdit* file_ = new PathEdit(this, kFile, kTrimText);
};

SigDlg::SigDlg(QWidget* parent) : YDialog(parent, kSignaturesDialog, "Signatures") {
  SetContents(Contents());
  connect(names_, &QListWidget::itemSelectionChanged, this,
          [this] { RunGuarded([this] { NameSelected(); }); });
  OnChange(kFile, [this] { ShowText(); });
  OnCommand(kAdd, [this] { Add(); });
  OnCommand(kRename, [this] { Rename(); });
  OnCommand(kDelete, [this] { Delete(); });
  OnCommand(kBrowse, [this] { Browse(); });

  if (const auto names = table_.Names(); !names.empty()) current_ = names.front();
  FillLists(DefGroupProps::DefaultSignature());
  GotoItem(kNames);
  Refresh();
}

ui::Item SigDlg::Contents() {
  QGroupBox* settings =
      ui::Group("Settings",
                {ui::Label("&Text", kTextLabel), ui::Wide(LinesHigh(text_, kTextLines), 76),
                 ui::Row({ui::Label("&Use Existing File:", kFileLabel), file_,
                          ui::Button(kBrowse, "&Browse...")})},
                kSettings);
  return ui::Column({
      ui::Label("&Names:", kNamesLabel),
      ui::Row({LinesHigh(names_, kListLines),
               ui::Column({ui::Button(kAdd, "&Add"), ui::Button(kRename, "&Rename"),
                           ui::Button(kDelete, "&Delete"), ui::Stretch()})}),
      ui::Form({{"Default &Signature:", default_}}),
      ui::Gap(),
      settings,
      ui::OkCancelHelp(),
  });
}

void SigDlg::FillLists(const std::string& defaultName) {
  FillSignatureList(*default_, table_, defaultName);
  const QSignalBlocker unheard(names_);
  names_->clear();
  for (const std::string& name : table_.Names()) names_->addItem(ToQt(name));
  SelectCurrent();
}

void SigDlg::SelectCurrent() {
  const QSignalBlocker unheard(names_);
  names_->setCurrentRow(FindListBoxItemExact(*names_, current_).value_or(-1),
                        QItemSelectionModel::ClearAndSelect);
}

void SigDlg::Refresh() {
  const Signature* signature = Current();
  QWidget* focus = focusWidget();
  const std::string title = signature ? FormatString("Settings for %.400s", current_) : " ";
  Item<QGroupBox>(kSettings)->setTitle(WithoutMnemonic(ToQt(title)));
  file_->SetPath(signature ? signature->FileName() : "");
  EnableItems({kNamesLabel, kNames, kRename, kDelete, kSettings}, signature);
  ShowText();
  if (focus && !focus->isEnabled()) GotoItem(signature ? kNames : kAdd);
}

// That of the file which the edit names now, or the signature's own.
void SigDlg::ShowText() {
  const SignatureText shown =
      Current() ? Current()->GetText(file_->GetPath()) : SignatureText{"", SignatureStatus::Text};
  text_->SetText(shown.text);
  text_->setReadOnly(shown.status == SignatureStatus::ReadOnlyFile);
  SetItemText(kTextLabel, TextLabel(shown.status));
  EnableItems({kTextLabel, kText}, shown.status != SignatureStatus::MissingFile);
}

bool SigDlg::KeepEdits() {
  if (!Current() || table_.SetText(current_, text_->GetText(), file_->GetPath())) return true;
  SelectCurrent();
  MessageBoxFmt(MB_ICONEXCLAMATION, "Signature", "File name \"%.400s\" is invalid.",
                PathForDisplay(file_->GetPath()));
  GotoControl(file_);
  return false;
}

void SigDlg::NameSelected() {
  const QList<QListWidgetItem*> selected = names_->selectedItems();
  if (selected.isEmpty()) return SelectCurrent();
  if (!KeepEdits()) return;
  current_ = FromQt(selected.front()->text());
  Refresh();
}

void SigDlg::Add() {
  if (!KeepEdits()) return;
  const std::optional<std::string> name = RunAddSigDlg(this, table_);
  if (!name) return;
  current_ = *name;
  FillLists(SelectedSignature(*default_));
  Refresh();
}

void SigDlg::Rename() {
  if (!KeepEdits()) return;
  const std::optional<std::string> name = RunRenameSigDlg(this, table_, current_);
  if (!name) return;
  const std::string defaultName = SelectedSignature(*default_);
  const bool wasDefault = defaultName == current_;
  current_ = *name;
  FillLists(wasDefault ? current_ : defaultName);
  Refresh();
}

void SigDlg::Delete() {
  const int row = names_->currentRow();
  table_.Remove(current_);
  const std::vector<std::string> names = table_.Names();
  current_ = names.empty() ? "" : names[std::min<size_t>(row, names.size() - 1)];
  FillLists(SelectedSignature(*default_));
  Refresh();
}

void SigDlg::Browse() {
  FileDlgData data(OFN_FILEMUSTEXIST, kTextFilesFilter, SettingId::DirectoriesSignatures,
                   file_->GetPath());
  if (YFileOpenDialog(this, data, IDS_SELECT_SIGNATURE_FILE).Execute() != IDOK) return;
  data.Remember();
  file_->SetPath(data.GetFileName());
  if (KeepEdits()) Refresh();
}

void SigDlg::CmOk() {
  if (!KeepEdits()) return;
  table_.Save();
  DefGroupProps::SetDefaultSignature(SelectedSignature(*default_));
  YDialog::CmOk();
}

}  // namespace

void RunSigDlg(QWidget* parent) { SigDlg(parent).RunModal(); }

}  // namespace nuvel
