/*
 * Declares the tabs of the preferences dialog as ConfigPage subclasses, each built by a
 * constructor without arguments. The dialog code makes them in tab order and, after OK, calls Save
 * on each through the base class, so none of them declares a saving method here.
 */
#pragma once

#include "app/preferences/config_page.h"

// The pages of the preferences, in the order of their tabs.
namespace nuvel {

class TimeParamControl;

class UserPage : public ConfigPage {
 public:
  UserPage();

 private:
  YEdit* PasswordEdit(int id);
};

class SystemPage : public ConfigPage {
 public:
  SystemPage();

 private:
  QWidget* ZoneList(int id);
};

class OnlinePage : public ConfigPage {
 public:
  OnlinePage();

 private:
  // Declared only, which is enough for the reference that Configure takes.
  struct Preset;

  ui::Item TimeRow(TimeParamControl* control, std::string_view unit, SettingId on,
                   SettingId seconds);
  void Configure(const Preset& preset);

  TimeParamControl* disconnect_;
  TimeParamControl* keepAlive_;
};

class NavPage : public ConfigPage {
 public:
  NavPage();
};

class DisplayPage : public ConfigPage {
 public:
  DisplayPage();
};

class ColorsPage : public ConfigPage {
 public:
  ColorsPage();

 private:
  ui::Item ColorRow(std::string_view label, int id, SettingId setting);
};

class MessagesPage : public ConfigPage {
 public:
  MessagesPage();
};

class AttachmentsPage : public ConfigPage {
 public:
  AttachmentsPage();
};

class ConfirmationPage : public ConfigPage {
 public:
  ConfirmationPage();
};

}  // namespace nuvel
