#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/settings/settings.h"
#include "toolkit/tabs/property_page.h"

namespace nuvel {

class NumEdit;
class YEdit;

// A page of the preferences. Each of its controls is bound to a setting, whose value the page keeps
// from its construction until Save; so a page that was never shown changes nothing.
class ConfigPage : public TPropertyPage {
 public:
  bool Apply() override;
  void Save() const;

 protected:
  using TPropertyPage::TPropertyPage;

  // These make a control and bind it.
  QCheckBox* Check(int id, std::string_view text, SettingId setting);
  // A limit of 0 is none.
  YEdit* Edit(int id, SettingId setting, int characters = 0);
  NumEdit* Number(int id, SettingId setting, int minimum, int maximum);
  ui::Item Choice(int firstId, SettingId setting, const std::vector<std::string_view>& texts);

  // Binds a value of any type: show(value), read() and store(value).
  template <typename Value, typename Show, typename Read, typename Store>
  void Bind(Value initial, Show show, Read read, Store store) {
    const auto value = std::make_shared<Value>(std::move(initial));
    fields_.push_back({[=] { show(*value); }, [=] { *value = read(); }, [=] { store(*value); }});
  }

  // The items stand at the top of the page.
  void SetRows(ui::Items items);
  // Runs when the page has been set up, and whenever one of these buttons is clicked.
  void EnableBy(std::initializer_list<int> buttons, std::function<void()> enable);

  void SetupWindow() override;

 private:
  struct Field {
    std::function<void()> show;
    std::function<void()> read;
    std::function<void()> store;
  };

  void BindInt(SettingId setting, std::function<void(int)> show, std::function<int()> read);

  std::vector<Field> fields_;
  std::vector<std::function<void()>> enablers_;
};

}  // namespace nuvel
