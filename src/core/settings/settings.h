#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/set_n.h"
#include "core/settings/font_style.h"

// The numbered settings of "nuvel.ini". Each is read once, and written by FlushSettings when it has
// changed. Asking for a setting by the wrong type raises XError.
namespace nuvel {

// Named by section and key joined: SettingId::BrowserSubjectThreading.
enum class SettingId {
  Null = 0,
#define INT_SETTING(number, section, key, fallback) section##key = (number),
#define TEXT_SETTING INT_SETTING
#include "core/settings/settings_table.inc"
#undef INT_SETTING
#undef TEXT_SETTING
};

inline constexpr int kSettingCount = 112;

struct SettingEntry {
  const char* section = nullptr;
  const char* key = nullptr;
  int intDefault = 0;
  const char* textDefault = nullptr;  // Null marks an integer setting.
  bool loaded = false;
  bool changed = false;
  int intValue = 0;
  std::string textValue;
};

struct WindowPlacement {
  enum Flags { kSetMinPosition = 1, kRestoreToMaximized = 2 };
  enum Show { kHidden = 0, kNormal = 1, kMinimized = 2, kMaximized = 3 };

  int flags = 0;
  int show = kNormal;
  int minX = -1, minY = -1;
  int maxX = -1, maxY = -1;
  int left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const WindowPlacement&) const = default;
};

// Selects "nuvel.ini" in the working directory, writes it with every default when it is missing,
// and forgets every value read before.
void InitSettingsFile();

SettingEntry& GetSettingEntry(SettingId id);

int GetIntSetting(SettingId id);
void SetIntSetting(SettingId id, int value);
// Valid until the setting is set again.
const std::string& GetStringSetting(SettingId id);
void SetStringSetting(SettingId id, std::string_view text);

Color GetColorSetting(SettingId id);
void SetColorSetting(SettingId id, Color color);
// The article font.
FontStyle GetFontSetting(bool fixedPitch);
std::optional<WindowPlacement> GetPlacementSetting(SettingId id);
void SetPlacementSetting(SettingId id, const WindowPlacement& placement);
std::string GetScrambledSetting(SettingId id);
void SetScrambledSetting(SettingId id, std::string_view text);

// Writes the changed settings and returns their numbers. When it raises, all of them stay changed.
SetN FlushSettings();
// The numbers that the next FlushSettings writes.
SetN PendingSettings();
// Whether a result of FlushSettings holds any of these.
bool AnyChanged(const SetN& changed, std::initializer_list<SettingId> ids);

// Asks a finished question, unless the Confirm setting `id` is off. True for Yes.
bool Confirm(SettingId id, std::string_view question);

}  // namespace nuvel
