/*
 * Turns a message header into rows of controls and back. The constructor picks the form for the
 * header, adds its fields in the order of the label table, and then reads the controls once to get
 * the values that later count as unchanged. Reading takes every field of the form, whether its row
 * is visible or not, and ends with the signature. Controls are found by id, so an id must stay
 * unique within the panel.
 */
#include "app/compose/field_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "app/news_reader_app.h"
#include "core/base/strings.h"
#include "online/outbox/signature_table.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/dialog_layout.h"
#include "toolkit/dialogs/file_dialog.h"
#include "toolkit/dialogs/list_controls.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

constexpr int kFieldCharacters = 1023;
constexpr std::string_view kNoSignature = "[None]";
constexpr std::string_view kAttachmentFilter =
    "All Files (*.*)|*.*|JPG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|";

// The data of an item of the signature list.
enum SignatureChoice { kDefaultChoice, kNoneChoice, kNamedChoice };

struct FieldLabel {
  FIELD field;
  std::string_view text;
};

// From the top down, for both forms.
constexpr FieldLabel kLabels[] = {
    {FIELD::To, "&To:"},
    {FIELD::Newsgroups, "&Newsgroups:"},
    {FIELD::Subject, "Sub&ject:"},
    {FIELD::XAttachment, "&Attachment..."},
    {FIELD::Cc, "&Cc:"},
    {FIELD::Bcc, "&Bcc:"},
    {FIELD::FollowupTo, "Follow&up-To:"},
    {FIELD::ReplyTo, "&Reply-To:"},
    {FIELD::Organization, "Organi&zation:"},
    {FIELD::Expires, "Exp&ires:"},
};

// An edit whose list offers the one text that stands for the default.
QComboBox* NewDefaultedCombo(const ComposeField& entry, YEdit* edit) {
  QComboBox* combo = ui::Combo(ControlOf(entry));
  combo->setLineEdit(edit);
  // Qt gives an editable combo box a completer, which would complete typed text to the marker, so
  // it is taken away once the edit is in place.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItem(ToQt(DefaultMarkerText(entry.defaultSetting)));
  return combo;
}

QWidget* NewFieldControl(const ComposeField& entry, std::string_view text) {
  // With a default, the id belongs to the combo box around the edit and the edit goes without one,
  // so that a search by id finds the combo box.
  const int editId = entry.HasDefault() ? kNoControlId : int{ControlOf(entry)};
  auto* edit =
      new YEdit(nullptr, editId, kPlainEdit, kFieldCharacters + 1);  // With the terminator.
  QWidget* control =
      entry.HasDefault() ? static_cast<QWidget*>(NewDefaultedCombo(entry, edit)) : edit;
  // Only now, because the first item added to an empty combo box becomes current and puts its text
  // into the edit.
  edit->SetText(text);
  return control;
}

}  // namespace

FieldPanel::FieldPanel(QWidget* parent, const MsgFields& fields)
    : QWidget(parent), form_(ComposeForm::For(fields)), rows_(new QFormLayout(this)) {
  rows_->setContentsMargins({});
  rows_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  for (const FieldLabel& label : kLabels) {
    for (const ComposeField& entry : form_.fields) {
      if (entry.field == label.field) AddField(entry, label.text, fields);
    }
  }
  AddSignature(fields);
  // Read from the controls once all rows exist, not copied from the header: a signature that is no
  // longer in the table shows as [None], and that alone must not count as a change by the user.
  ReadInto(firstValues_);
  ShowAllFields(false);
}

void FieldPanel::AddField(const ComposeField& entry, std::string_view label,
                          const MsgFields& fields) {
  const std::string text = FieldText(fields, entry);
  if (entry.field != FIELD::XAttachment) {
    return rows_->addRow(ui::Label(label, ControlOf(entry) + 1), NewFieldControl(entry, text));
  }
  auto* edit = new PathEdit(this, ControlOf(entry));
  edit->SetPath(text);
  rows_->addRow(ui::Button(kAttach, label), edit);
}

void FieldPanel::AddSignature(const MsgFields& fields) {
  signature_ = ui::Combo(kSignature);
  rows_->addRow(ui::Label("Si&gnature:", kSignature + 1), signature_);

  const std::string marker =
      DefaultMarkerText(DefaultSignatureName(NewsReaderApp::GetDocMgr(), fields));
  // The item data tells the three kinds apart, so a signature that happens to be named like the
  // marker is still a named one.
  AddSorted(*signature_, marker, kDefaultChoice);
  for (const std::string& name : SignatureTable().Names())
    AddSorted(*signature_, name, kNamedChoice);
  AddSorted(*signature_, kNoSignature, kNoneChoice);

  // A header without the field leaves the marker chosen; a name that the list does not have ends
  // at [None].
  std::string chosen = marker;
  fields.Get(FIELD::XSignature, chosen);
  signature_->setCurrentIndex(
      FindComboBoxItemExact(*signature_, chosen).value_or(signature_->findData(kNoneChoice)));
}

std::string FieldPanel::Text(ComposeControl control) const {
  return GetControlText(GetControl(this, control));
}

// The marker counts even with blanks around it. Only a field with a default has a combo box whose
// item 0 can be compared, so HasDefault must be asked first.
std::string FieldPanel::ControlValue(const ComposeField& entry) const {
  if (entry.field == FIELD::XAttachment)
    return GetControl<PathEdit>(this, ControlOf(entry))->GetPath();
  const std::string text = Text(ControlOf(entry));
  // The setting may have changed since the marker was put there.
  const bool showsMarker =
      entry.HasDefault() &&
      TrimBlanks(text) == GetComboBoxItemText(*GetControl<QComboBox>(this, ControlOf(entry)), 0);
  return showsMarker ? DefaultMarkerText(entry.defaultSetting) : text;
}

void FieldPanel::ReadInto(MsgFields& fields) const {
  for (const ComposeField& entry : form_.fields) SetFieldText(fields, entry, ControlValue(entry));
  ReadSignatureInto(fields);
}

void FieldPanel::ReadSignatureInto(MsgFields& fields) const {
  const int choice = signature_->currentData().toInt();
  // The default is stored as the absence of the field, which is how AddSignature recognizes it.
  if (choice == kDefaultChoice) return fields.Remove(FIELD::XSignature);
  fields.Set(FIELD::XSignature, choice == kNamedChoice ? FromQt(signature_->currentText()) : "");
}

bool FieldPanel::IsModified() const {
  MsgFields values;
  ReadInto(values);
  return values != firstValues_;
}

void FieldPanel::ShowAllFields(bool all) {
  allFields_ = all;
  for (const ComposeField& entry : form_.fields) {
    if (entry.extra) ShowRow(ControlOf(entry), all);
  }
  ShowRow(kSignature, all);
}

void FieldPanel::ShowRow(int control, bool show) {
  QWidget* field = GetControl(this, control);
  // The focus leaves a field before it is hidden, or Qt would pass it on to a neighbour of its own
  // choice.
  if (!show && window()->focusWidget() == field) GetControl(this, IDC_MSG_SUBJECT)->setFocus();
  rows_->setRowVisible(field, show);
  rows_->labelForField(field)->setEnabled(show);
  field->setEnabled(show);
}

void FieldPanel::ChooseAttachment() {
  auto* edit = GetControl<PathEdit>(this, IDC_MSG_ATTACHMENT);
  FileDlgData data(OFN_FILEMUSTEXIST, kAttachmentFilter, SettingId::DirectoriesAttachments,
                   edit->GetPath());
  if (YFileOpenDialog(this, data, IDS_ATTACH_BINARY_FILE).Execute() != IDOK) return;
  data.Remember();
  edit->SetPath(data.GetFileName());
}

}  // namespace nuvel
