/*
 * Ties the controls of a preferences page to settings. Check, Edit, Number and Choice each make a
 * control and bind it to one setting; SetupWindow then shows the values, Apply reads the controls,
 * and Save stores. Save does no reading of its own, so Apply has to come first.
 */
#include "app/preferences/config_page.h"

#include <QCheckBox>

#include "toolkit/dialogs/num_edit.h"
#include "toolkit/dialogs/radio_group.h"

namespace nuvel {

bool ConfigPage::Apply() {
  for (const Field& field : fields_) field.read();
  return true;
}

void ConfigPage::Save() const {
  for (const Field& field : fields_) field.store();
}

QCheckBox* ConfigPage::Check(int id, std::string_view text, SettingId setting) {
  QCheckBox* box = ui::Check(id, text);
  BindInt(
      setting, [box](int on) { box->setChecked(on); }, [box] { return box->isChecked(); });
  return box;
}

YEdit* ConfigPage::Edit(int id, SettingId setting, int characters) {
  auto* edit = new YEdit(this, id);
  // Zero or less sets no limit.
  if (characters > 0) edit->LimitText(characters);
  // The setting is read here, while the page is being built, and not when the window is set up.
  Bind(
      GetStringSetting(setting), [edit](const std::string& text) { edit->SetText(text); },
      [edit] { return edit->GetText(); }, std::bind_front(SetStringSetting, setting));
  return edit;
}

NumEdit* ConfigPage::Number(int id, SettingId setting, int minimum, int maximum) {
  auto* edit = new NumEdit(this, id, minimum, maximum);
  BindInt(
      setting, [edit](int value) { edit->SetValue(value); },
      [edit] { return edit->GetValueInRange(); });
  return edit;
}

ui::Item ConfigPage::Choice(int firstId, SettingId setting,
                            const std::vector<std::string_view>& texts) {
  const RadioGroup group(this, firstId, static_cast<int>(texts.size()));
  // bind_front copies the group into both functions, so they stay valid after this local object is
  // gone.
  BindInt(setting, std::bind_front(&RadioGroup::SetSelection, group),
          std::bind_front(&RadioGroup::GetSelection, group));
  return ui::Radios(firstId, texts);
}

void ConfigPage::SetRows(ui::Items items) {
  // Takes up the spare height, so the rows stay together at the top.
  items.push_back(ui::Stretch());
  SetContents(ui::Column(items));
}

void ConfigPage::EnableBy(std::initializer_list<int> buttons, std::function<void()> enable) {
  // Each button gets its own copy; the original may be moved only after this loop.
  for (const int button : buttons) OnCommand(button, enable);
  enablers_.push_back(std::move(enable));
}

void ConfigPage::SetupWindow() {
  TPropertyPage::SetupWindow();
  for (const Field& field : fields_) field.show();
  // Runs after the values are shown, because what is enabled can depend on them. Later the
  // buttons' commands call the same functions.
  for (const auto& enable : enablers_) enable();
}

void ConfigPage::BindInt(SettingId setting, std::function<void(int)> show,
                         std::function<int()> read) {
  Bind(GetIntSetting(setting), std::move(show), std::move(read),
       std::bind_front(SetIntSetting, setting));
}

}  // namespace nuvel
