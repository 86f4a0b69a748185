/*
 * Shows the settings that the program needs first and saves them when the dialog may close.
 * SetupWindow fills the controls from the settings; until CanClose writes them back, typing and
 * imports change the controls only. One table, indexed by SetupField, ties each edit to its id,
 * label and setting, and filling, saving and importing all go through it.
 */
#include "app/setup/setup_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/setup/program_import.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "platform/desktop/pictures.h"
#include "platform/system/desktop_locale.h"
#include "toolkit/dialogs/tz_edit.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

constexpr int kResourceId = 20660;
constexpr int kUseOtherProgram = 101;
// The edits take 102 to 105, so another field needs an id outside 101 to 107.
constexpr int kZone = 106;
constexpr int kDaylightSaving = 107;
constexpr int kTextLimit = 100;
constexpr int kTextWidth = 64;

struct FieldEdit {
  int id;
  std::string_view label;
  SettingId setting;
  unsigned options;
};

// By SetupField.
constexpr FieldEdit kEdits[] = {
    {102, "&News (NNTP) Server:", SettingId::ServersNewsServer, kRequireText | kTrimText},
    {103, "&Mail (SMTP) Server:", SettingId::ServersMailServer, kTrimText},
    {104, "&Email Address:", SettingId::ProfileEMailAddress, kPlainEdit},
    {105, "&Full Name (optional):", SettingId::ProfileFullName, kPlainEdit},
};

ui::Item Welcome() {
  constexpr int kIconSize = 48;
  constexpr double kTitleScale = 1.5;
  auto* icon = new QLabel;
  icon->setPixmap(Picture(IDI_PROGRAM).pixmap(kIconSize));
  QLabel* title = ui::Text("Welcome to Zorvi Nuvel");
  QFont font = title->font();
  // Scaled from the label's own size, so 10 points become 15.
  font.setPointSizeF(font.pointSizeF() * kTitleScale);
  font.setBold(true);
  title->setFont(font);
  return ui::Row({icon, ui::Gap(), ui::Grow(title)});
}

}  // namespace

// The zone control is made before SetContents, because Fields, called while the contents are put
// together, places that control in the form.
SetupDlg::SetupDlg(QWidget* parent)
    : YDialog(parent, kResourceId, kSetupCaption), zone_(new TZEdit(this, kZone)) {
  SetContents(ui::Column({
      Welcome(),
      ui::Paragraph(
          "Before you can start using Nuvel, you need to supply the following information.",
          kTextWidth),
      ui::Paragraph("If you are using Netscape, News Xpress, Trumpet News, or WinVN, press this "
                    "button to get the information directly from the other program:",
                    kTextWidth),
      ui::Row({ui::Button(kUseOtherProgram, "&Use Information From Another Program..."),
               ui::Stretch()}),
      ui::Gap(),
      Fields(),
      ui::ButtonRow({ui::Button(IDOK, "OK"), ui::Button(IDCANCEL, "E&xit Nuvel"),
                     ui::Button(IDHELP, "Help")}),
  }));
  OnCommand(kUseOtherProgram, [this] { UseOtherProgram(); });
}

ui::Item SetupDlg::Fields() {
  std::vector<ui::FormRow> rows;
  for (const FieldEdit& edit : kEdits) {
    rows.emplace_back(edit.label, new YEdit(this, edit.id, edit.options, kTextLimit));
  }
  rows.emplace_back("&Time Zone:", zone_);
  rows.emplace_back(ui::Text(""),
                    ui::Check(kDaylightSaving, "&Automatically adjust for Daylight Savings Time"));
  return ui::Form(rows);
}

void SetupDlg::SetupWindow() {
  YDialog::SetupWindow();
  for (const FieldEdit& edit : kEdits) SetItemText(edit.id, GetStringSetting(edit.setting));
  ShowZone();
  GotoItem(kEdits[0].id);
}

// The zone's settings hold their defaults before anybody chose, so until a news server is set the
// machine's own zone is the better guess, where the list has a row for it.
void SetupDlg::ShowZone() {
  const std::string& minutes = GetStringSetting(SettingId::TimeZoneMinutesFromGMT);
  DesktopZone zone = {static_cast<int>(LeadingNumber(minutes)),
                      GetIntSetting(SettingId::TimeZoneObserveDST) != 0};
  // A server name of nothing but blanks counts as none.
  const bool unconfigured = TrimBlanks(GetStringSetting(SettingId::ServersNewsServer)).empty();
  if (unconfigured || minutes.empty()) {
    const DesktopZone machine = DesktopTimeZone();
    // With no server, a stored 0 and a machine 60 minutes east, the dialog shows 60 if the list
    // has that row and 0 otherwise. Offset and daylight saving are replaced together, so they come
    // from the same zone.
    if (TZEdit::HasOffset(machine.minutesEast)) zone = machine;
  }
  zone_->SelectOffset(zone.minutesEast);
  CheckItem(kDaylightSaving, zone.hasDaylightSaving);
}

bool SetupDlg::CanClose() {
  // When the base class refuses, no setting has been touched yet.
  if (!YDialog::CanClose()) return false;
  for (const FieldEdit& edit : kEdits) {
    SetStringSetting(edit.setting, Item<YEdit>(edit.id)->GetText());
  }
  SetStringSetting(SettingId::TimeZoneMinutesFromGMT, std::to_string(zone_->GetOffset()));
  SetIntSetting(SettingId::TimeZoneObserveDST, IsItemChecked(kDaylightSaving));
  // Comes after the last write, so that the four texts and both zone settings are in place when
  // the change is announced.
  FlushAndAnnounceSettings();
  return true;
}

void SetupDlg::UseOtherProgram() {
  // `choice_` outlives this call, so the next use starts from what was last confirmed, even if the
  // import then came to nothing.
  if (!RunAutoInitDlg(this, choice_)) return;
  const auto values = ImportFromProgram(this, choice_);
  // No message is needed: the user has cancelled or been told of the missing file, or the program
  // is ending.
  if (!values) return;
  // Only the fields that were found are overwritten; text typed into the others stays.
  for (const auto& [field, value] : *values) SetItemText(kEdits[static_cast<int>(field)].id, value);
  // The optional full name counts too: three values without it bring up the second message.
  MessageBoxText(MB_ICONINFORMATION, kSetupCaption,
                 values->size() == kSetupFieldCount
                     ? "The setup information has been copied.  Please verify that the "
                       "information is correct."
                     : "Some of the setup information was missing.  Please make the necessary "
                       "additions.");
  // Enter would press this button again for as long as it has the focus.
  GotoItem(kEdits[0].id);
}

}  // namespace nuvel
