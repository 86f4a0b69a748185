/*
 * Runs the form of a compose window until it closes. The panel holds the header, and the editor
 * works directly on body_; to store, the panel is read into fields_ and both go to StoreMessage.
 * Sending, saving and cancelling end the same way: finished_ is set and a close command is posted,
 * and as IsUnsaved is false from then on, that close asks nothing. HoldUnsaved stores as well, but
 * leaves the form in use.
 */
#include "app/compose/msg_win_client.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/frame/mdi_child.h"
#include "app/news_reader_app.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/grammar/adrs_parser.h"
#include "core/settings/settings_changed.h"
#include "online/tasks/server_checks.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

constexpr int kMargin = 8;
constexpr std::string_view kShowAllFields = "All Fiel&ds >>";
constexpr std::string_view kHideAllFields = "<< All Fiel&ds";

}  // namespace

std::string CaptionOfSubject(std::string subject) {
  return subject.empty() ? "No Subject" : subject;
}

// The dialog id is read from the fields before they move into fields_, since bases are initialized
// first. The order of the members matters, too: the panel reads *fields_, DisplayOptions needs
// fixedFont_, and the subscription comes last because its handler uses the editor.
MsgWinClient::MsgWinClient(MdiChild& window, uint32_t key, int index,
                           std::unique_ptr<MsgFields> fields, std::unique_ptr<TextBuf> body)
    : YDialog(ChildForm(), &window, DialogIdOf(ComposeForm::For(*fields))),
      MsgView(NewsReaderApp::GetDocMgr(), key, index),
      window_(window),
      fields_(std::move(fields)),
      body_(std::move(body)),
      fixedFont_(GetIntSetting(SettingId::MessageUseFixedFont)),
      panel_(new FieldPanel(this, *fields_)),
      editor_(
          new BigEdit(this, false, GetIntSetting(SettingId::MessageWordWrap), DisplayOptions())),
      settings_(WM_SETTINGS_CHANGED.Subscribe([this](const SetN& ids) { SettingsChanged(ids); })) {
  editor_->SetText(body_.get());
  // What the window opens with is no change by the user; IsUnsaved goes by this flag.
  body_->SetModified(false);
  LayOut();
  ConnectControls();
  ShowCaption();
  EnableSendButtons();
  AddCommands(this,
              {
                  {CM_WORDWRAP, &MsgWinClient::ToggleWordWrap, &MsgWinClient::ShowWordWrap},
                  {CM_FIXEDPITCHFONT, &MsgWinClient::ToggleFixedFont, &MsgWinClient::ShowFixedFont},
              });
}

// The editor is a child widget that the base class destroys only after body_ is gone, so it lets
// go of the text here.
MsgWinClient::~MsgWinClient() { editor_->SetText(nullptr); }

void MsgWinClient::LayOut() {
  QLabel* textLabel = ui::Label("Te&xt:", kTextLabel);
  SetContents(ui::Column({
      panel_,
      ui::Row({textLabel, ui::Stretch(), ui::Button(kSendNow, "&Send Now"),
               ui::Button(kSendLater, "Send &Later"), ui::Button(kSave, "Sa&ve"),
               ui::Button(kAllFields, kShowAllFields), ui::Button(kCancel, "Cancel"),
               ui::Button(IDHELP, "Help")}),
      ui::Grow(editor_),
  }));
  layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  // Enter typed in a field could press an auto-default button, so none stays one. This comes after
  // SetContents, when the buttons are children of the form.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  // The text comes right after the fields for whoever tabs through the form.
  textLabel->setBuddy(editor_);
  setTabOrder(Item(FieldPanel::kSignature), editor_);
}

void MsgWinClient::ConnectControls() {
  OnCommand(kSendNow, [this] { Store(StoreMode::SendNow); });
  OnCommand(kSendLater, [this] { Store(StoreMode::SendLater); });
  OnCommand(kSave, [this] { Store(StoreMode::Hold); });
  OnCommand(kAllFields, [this] { ShowAllFields(!panel_->ShowsAllFields()); });
  OnCommand(kCancel, [this] { CmCancel(); });
  OnCommand(FieldPanel::kAttach, [this] { panel_->ChooseAttachment(); });
  OnChange(IDC_MSG_SUBJECT, [this] { ShowCaption(); });
  OnChange(ControlOf(panel_->Form().destination), [this] { EnableSendButtons(); });
}

bool MsgWinClient::IsBlank(ComposeControl control) const {
  return TrimBlanks(panel_->Text(control)).empty();
}

void MsgWinClient::FocusFirstGap() {
  for (const ComposeControl control : {ControlOf(panel_->Form().destination), IDC_MSG_SUBJECT}) {
    if (IsBlank(control)) return GotoItem(control);
  }
  editor_->setFocus();
}

void MsgWinClient::ShowCaption() {
  window_.SetCaption(CaptionOfSubject(panel_->Text(IDC_MSG_SUBJECT)));
}

void MsgWinClient::EnableSendButtons() {
  EnableItems({kSendNow, kSendLater}, !IsBlank(ControlOf(panel_->Form().destination)));
}

void MsgWinClient::ShowAllFields(bool all) {
  panel_->ShowAllFields(all);
  SetItemText(kAllFields, all ? kHideAllFields : kShowAllFields);
}

void MsgWinClient::Store(StoreMode mode) {
  // finished_ turns away a second command while the first is still storing or its close is
  // waiting.
  if (finished_ || !MayBeSent(mode)) return;
  // A store that raises leaves the form as it was, for another try.
  QScopedValueRollback finishing(finished_, true);
  panel_->ReadInto(*fields_);
  StoreMessage(panel_->Form().mail, mode, *fields_, *body_);
  // Makes true the value to go back to, so the form stays finished when the guard ends.
  finishing.commit();
  // Posted and not done at once, because the close could destroy this form while its button's
  // handler is still running.
  PostCommand(this, CM_CLOSEACTIVECHILD);
}

// A message that is only held passes unchecked. The server matters for SendNow alone, the
// addresses for a mail sent now or later. The first failure ends the check: with a bad CC and a
// bad BCC, the user is told of the CC only.
bool MsgWinClient::MayBeSent(StoreMode mode) {
  const bool mail = panel_->Form().mail;
  if (mode == StoreMode::SendNow && !(mail ? CheckMailServer() : CheckNewsServer())) return false;
  if (mode == StoreMode::Hold || !mail) return true;
  return CheckAddress(IDC_MSG_TO, "TO") && CheckAddress(IDC_MSG_CC, "CC") &&
         CheckAddress(IDC_MSG_BCC, "BCC");
}

bool MsgWinClient::CheckAddress(ComposeControl control, std::string_view name) {
  if (IsBlank(control) || ADRSParser().Check(panel_->Text(control))) return true;
  MessageBoxFmt(MB_ICONEXCLAMATION, {}, "The %s email address is invalid.", name);
  // Cc and Bcc may lie in hidden rows, which could not take the focus.
  if (control != IDC_MSG_TO) ShowAllFields(true);
  GotoItem(control);
  return false;
}

void MsgWinClient::CmCancel() {
  if (finished_ || !CanClose()) return;
  // CanClose has asked already; without this the posted close would ask again.
  finished_ = true;
  PostCommand(this, CM_CLOSEACTIVECHILD);
}

bool MsgWinClient::IsUnsaved() const {
  return !finished_ && (panel_->IsModified() || body_->IsModified());
}

// The form then counts as saved: the end that follows asks nobody, and should the end be refused,
// the next Save rewrites the same message.
void MsgWinClient::HoldUnsaved() {
  if (!IsUnsaved()) return;
  panel_->ReadInto(*fields_);
  StoreMessage(panel_->Form().mail, StoreMode::Hold, *fields_, *body_);
  // Only after the store: if that raises, the text still counts as unsaved.
  panel_->TakeAsSaved();
  body_->SetModified(false);
}

bool MsgWinClient::CanClose() {
  if (!IsUnsaved()) return true;
  // A key other than 0 means a stored message, which loses just the changes; a new one is lost
  // whole.
  const char* question =
      Key() != 0 ? "Discard your changes to \"%.400s\"?" : "Discard new message \"%.400s\"?";
  return Confirm(SettingId::ConfirmDeleteOpenMessage, FormatString(question, window_.Caption()));
}

TextOptions MsgWinClient::DisplayOptions() const {
  return TextOptions::FromSettings(fixedFont_, GetIntSetting(SettingId::MessageLineLength));
}

void MsgWinClient::SettingsChanged(const SetN& changed) {
  using enum SettingId;
  if (AnyChanged(changed, {ArticleVariableFont, ArticleFixedFont, MessageLineLength,
                           ArticleTabSpacing, MessageUseFixedFont, ColorsArticleNormalColor,
                           ColorsArticleQuotedColor, ArticleQuotedTextMarkers})) {
    editor_->SetDisplayOptions(DisplayOptions());
  }
}

void MsgWinClient::ToggleWordWrap() {
  editor_->SetWordWrap(!editor_->IsWordWrap());
  SetIntSetting(SettingId::MessageWordWrap, editor_->IsWordWrap());
}

// The flag is this window's own; the setting gives windows opened later their start.
void MsgWinClient::ToggleFixedFont() {
  fixedFont_ = !fixedFont_;
  SetIntSetting(SettingId::MessageUseFixedFont, fixedFont_);
  editor_->SetDisplayOptions(DisplayOptions());
}

void MsgWinClient::ShowWordWrap(CommandState& state) const {
  state.checked = editor_->IsWordWrap();
}

}  // namespace nuvel
