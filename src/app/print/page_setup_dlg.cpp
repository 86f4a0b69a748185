/*
 * Shows the page setup dialog and converts margins between text and hundredths of an inch, the
 * unit of the settings. The constructor loads the settings into the controls, and CanClose writes
 * them back once the base class has agreed to close.
 */
#include "app/print/page_setup_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "app/dialogs/news_font_dlg.h"
#include "app/news_reader_app.h"
#include "app/print/header_lines.h"
#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/radio_group.h"
#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

constexpr int kHundred = 100;
constexpr int kMarginLimit = 100 * kHundred;

// Filters characters while typing; it lets through a second dot, which MarginEdit::IsValid
// refuses.
class MarginValidator : public QRegularExpressionValidator {
 public:
  explicit MarginValidator(QObject* parent)
      : QRegularExpressionValidator(QRegularExpression("[.0-9]*"), parent) {}
};

class MarginEdit : public YEdit {
 public:
  MarginEdit(QWidget* parent, int id) : YEdit(parent, id, kPlainEdit, kTextLimit) {
    setValidator(new MarginValidator(this));
    ui::Narrow(this, kTextLimit);
  }

  bool IsValid() const override {
    return text().count('.') <= 1 && ParseMargin(GetText()) < kMarginLimit;
  }

 private:
  static constexpr int kTextLimit = 6;

  std::string ErrorText() const override {
    return "Margin value is not in the range 0.00 to 100.00";
  }
};

class PageSetupDlg : public YDialog {
 public:
  explicit PageSetupDlg(QWidget* parent) : YDialog(parent, kResourceId, "Page Setup") {
    SetContents(ui::Column({
        ui::Group("Margins (inches)",
                  {ui::Row({ui::Form({Margin("&Left:", kLeft), Margin("&Right:", kRight)}),
                            ui::Form({Margin("&Top:", kTop), Margin("&Bottom:", kBottom)})})}),
        ui::Group("Header Fields", {ui::Radios(kFirstHeaderChoice, kHeaderChoiceTexts)}),
        ui::Group("Page Breaks",
                  {ui::Radios(kFirstBreaks, {"&None", "Between art&icles", "Between t&hreads"})}),
        ui::Row({ui::Button(kFont, "&Font..."), ui::Stretch()}),
        ui::OkCancelHelp(),
    }));
    OnCommand(kFont, [this] { ChooseFont(); });
    for (const auto& [id, setting] : kMargins)
      SetItemText(id, FormatMargin(GetIntSetting(setting)));
    // The stored number is the position of the button, so the order of the texts must follow
    // HeaderChoice and PageBreaks.
    headerChoices_.SetSelection(GetIntSetting(SettingId::PrintFields));
    breaks_.SetSelection(GetIntSetting(SettingId::PrintPageBreaks));
    GotoItem(kLeft);
  }

  bool CanClose() override {
    if (!YDialog::CanClose()) return false;
    for (const auto& [id, setting] : kMargins) SetIntSetting(setting, ParseMargin(GetItemText(id)));
    SetIntSetting(SettingId::PrintFields, headerChoices_.GetSelection());
    SetIntSetting(SettingId::PrintPageBreaks, breaks_.GetSelection());
    FlushSettings();
    return true;
  }

 private:
  static constexpr int kResourceId = 20648;
  // The gaps hold the other buttons of the two radio groups: 105 to 107 for the page breaks, 108
  // to 110 for the header fields.
  enum ControlId {
    kLeft = 101,
    kTop,
    kRight,
    kBottom,
    kFirstBreaks,
    kFirstHeaderChoice = 108,
    kFont = 111,
  };
  // Used for loading and for saving alike, so a margin cannot be read from one setting and written
  // to another.
  static constexpr std::pair<ControlId, SettingId> kMargins[] = {
      {kLeft, SettingId::PrintLeftMargin},
      {kTop, SettingId::PrintTopMargin},
      {kRight, SettingId::PrintRightMargin},
      {kBottom, SettingId::PrintBottomMargin},
  };

  ui::FormRow Margin(std::string_view label, ControlId id) {
    return {label, new MarginEdit(this, id)};
  }

  // The choice holds even when this dialog is cancelled afterwards.
  void ChooseFont() {
    const FontStyle font = FontStyle::FromText(GetStringSetting(SettingId::PrintFont));
    if (const auto chosen = NewsFontDlg(this, IDS_PRINTER_FONT, font).Execute()) {
      SetStringSetting(SettingId::PrintFont, chosen->ToText());
    }
  }

  // The groups are constructed before the constructor's body makes the buttons, so a selection is
  // set only after SetContents.
  RadioGroup headerChoices_{this, kFirstHeaderChoice, 3};
  RadioGroup breaks_{this, kFirstBreaks, 3};
};

}  // namespace

void RunPageSetupDlg() { PageSetupDlg(NewsReaderApp::GetMainWindow()).RunModal(); }

int ParseMargin(std::string_view text) {
  const size_t dot = text.find('.');
  // The added zeros stand in for missing digits: "1.5" gives "500", cut to "50", and so 150 in
  // all; "1.257" gives 125, without rounding.
  const std::string fraction = std::string(dot == text.npos ? "" : text.substr(dot + 1)) + "00";
  // The clamp keeps the result within an int, at most 1000099, while a huge number still stays
  // above what IsValid accepts.
  const int64_t inches = std::clamp<int64_t>(LeadingNumber(text), 0, kMarginLimit);
  return static_cast<int>(inches * kHundred + LeadingNumber(fraction.substr(0, 2)));
}

std::string FormatMargin(int hundredths) {
  // The remainder needs two digits: 105 is "1.05", not "1.5".
  return FormatString("%u.%02u", hundredths / kHundred, hundredths % kHundred);
}

}  // namespace nuvel
