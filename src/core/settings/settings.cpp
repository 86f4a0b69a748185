#include "core/settings/settings.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "core/settings/ini.h"
#include "core/settings/scramble.h"
#include "core/settings/settings_changed.h"

namespace nuvel {
namespace {

constexpr uint32_t kNoSuchSetting = 0x100B80D5;
constexpr uint32_t kNotAnInt = 0x100B8102;
constexpr uint32_t kNotAString = 0x100B8124;

constexpr int kMaxInt = 32767;
constexpr int kMaxPort = 65535;
constexpr size_t kMaxWrittenLength = 500;
constexpr std::string_view kDefaultScrambleKey = "5B1EC7936AD2048FE1372C7DB9F06548";

constexpr std::string_view kFileHeader =
    ";NUVEL.INI \r\n"
    ";\r\n"
    ";For information about the settings in this file,\r\n"
    ";search for NUVEL.INI in Nuvel's online help.\r\n";

using Table = std::array<SettingEntry, kSettingCount>;

SettingEntry Entry(const char* section, const char* key, int intDefault, const char* textDefault) {
  return {section, key, intDefault, textDefault, false, false, 0, {}};
}

Table DefaultTable() {
  Table table;
  table.fill(Entry("Null", "Null", 0, nullptr));
#define INT_SETTING(number, section, key, value) \
  table[number] = Entry(#section, #key, value, nullptr);
#define TEXT_SETTING(number, section, key, value) table[number] = Entry(#section, #key, 0, value);
#include "core/settings/settings_table.inc"
#undef INT_SETTING
#undef TEXT_SETTING
  return table;
}

Table& Settings() {
  static Table table = DefaultTable();
  return table;
}

bool IsUsed(const SettingEntry& entry) { return std::string_view(entry.section) != "Null"; }

bool IsPort(SettingId id) {
  return id == SettingId::ServersNNTPPort || id == SettingId::ServersSMTPPort;
}

// A path or a password that was cut would be a different one.
bool IsNeverCut(SettingId id) {
  return id == SettingId::DirectoriesAttachments || id == SettingId::DirectoriesFiles ||
         id == SettingId::DirectoriesSignatures || id == SettingId::ProfilePassword;
}

int InRange(SettingId id, int value) {
  if (!IsPort(id)) return std::min(value, kMaxInt);
  return value >= 1 && value <= kMaxPort ? value : GetSettingEntry(id).intDefault;
}

void Load(SettingId id, SettingEntry& entry) {
  if (entry.textDefault) {
    const size_t limit = IsNeverCut(id) ? std::string::npos : kMaxIniValueLength;
    entry.textValue = IniGetString(entry.section, entry.key, entry.textDefault, limit);
  } else if (IsUsed(entry)) {
    entry.intValue = InRange(id, IniGetInt(entry.section, entry.key, entry.intDefault));
  }
  entry.loaded = true;
}

SettingEntry& LoadedEntry(SettingId id, bool asText) {
  SettingEntry& entry = GetSettingEntry(id);
  if (asText != (entry.textDefault != nullptr)) {
    const char* const format = asText ? "Param %s %s is not a string" : "Param %s %s is not an int";
    throw XError(asText ? kNotAString : kNotAnInt, kInternalError,
                 FormatString(format, entry.section, entry.key));
  }
  if (!entry.loaded) Load(id, entry);
  return entry;
}

std::string Quoted(std::string_view text) { return FormatWhole("\"%s\"", text); }

std::string WrittenValue(SettingId id, const SettingEntry& entry) {
  if (!entry.textDefault) return std::to_string(entry.intValue);
  return Quoted(IsNeverCut(id) ? entry.textValue : entry.textValue.substr(0, kMaxWrittenLength));
}

std::string DefaultFileText() {
  std::string text(kFileHeader);
  std::string_view section;
  for (const SettingEntry& entry : Settings()) {
    if (!IsUsed(entry)) continue;
    if (section != entry.section) text += FormatWhole("\r\n[%s]\r\n", entry.section);
    section = entry.section;
    text += entry.textDefault ? FormatWhole("%s=%s\r\n", entry.key, Quoted(entry.textDefault))
                              : FormatWhole("%s=%d\r\n", entry.key, entry.intDefault);
  }
  return text;
}

std::string ScrambleKey() { return IniGetString("Profile", "ScrambleKey", kDefaultScrambleKey); }

}  // namespace

void InitSettingsFile() {
  Settings() = DefaultTable();
  IniInit("nuvel.ini", "Nuvel", DefaultFileText());
}

SettingEntry& GetSettingEntry(SettingId id) {
  const int number = static_cast<int>(id);
  if (number < 0 || number >= kSettingCount) throw XError(kNoSuchSetting, kInternalError);
  return Settings()[number];
}

int GetIntSetting(SettingId id) { return LoadedEntry(id, false).intValue; }

void SetIntSetting(SettingId id, int value) {
  SettingEntry& entry = LoadedEntry(id, false);
  value = InRange(id, value);
  entry.changed |= entry.intValue != value;
  entry.intValue = value;
}

const std::string& GetStringSetting(SettingId id) { return LoadedEntry(id, true).textValue; }

void SetStringSetting(SettingId id, std::string_view text) {
  SettingEntry& entry = LoadedEntry(id, true);
  if (entry.textValue == text) return;
  entry.textValue = std::string(text);
  entry.changed = true;
}

// Fields are cut at commas only, so that an empty or missing one counts as 0 in its own place.
Color GetColorSetting(SettingId id) {
  std::string_view rest = GetStringSetting(id);
  const auto next = [&rest] {
    const size_t comma = std::min(rest.find(','), rest.size());
    const auto part = static_cast<uint8_t>(LeadingNumber(rest.substr(0, comma)));
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    return part;
  };
  const uint8_t red = next();
  const uint8_t green = next();
  return {red, green, next()};
}

void SetColorSetting(SettingId id, Color color) {
  SetStringSetting(id, FormatString("%u,%u,%u", color.red, color.green, color.blue));
}

FontStyle GetFontSetting(bool fixedPitch) {
  return FontStyle::FromText(
      GetStringSetting(fixedPitch ? SettingId::ArticleFixedFont : SettingId::ArticleVariableFont));
}

std::optional<WindowPlacement> GetPlacementSetting(SettingId id) {
  std::istringstream numbers(GetStringSetting(id));
  WindowPlacement p;
  for (int* field : {&p.flags, &p.show, &p.minX, &p.minY, &p.maxX, &p.maxY, &p.left, &p.top,
                     &p.right, &p.bottom}) {
    if (!(numbers >> *field)) return std::nullopt;
    *field = std::clamp(*field, -kMaxInt, kMaxInt);
  }
  return p;
}

void SetPlacementSetting(SettingId id, const WindowPlacement& p) {
  SetStringSetting(id, FormatString("%u %u %d %d %d %d %d %d %d %d", p.flags, p.show, p.minX,
                                    p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom));
}

std::string GetScrambledSetting(SettingId id) {
  return Unscramble(GetStringSetting(id), ScrambleKey());
}

void SetScrambledSetting(SettingId id, std::string_view text) {
  SetStringSetting(id, Scramble(text, ScrambleKey()));
}

SetN PendingSettings() {
  SetN pending(kSettingCount);
  for (int number = 0; number < kSettingCount; ++number) {
    const SettingEntry& entry = Settings()[number];
    if (entry.changed && IsUsed(entry)) pending.Add(number);
  }
  return pending;
}

SetN FlushSettings() {
  SetN written = PendingSettings();
  std::vector<IniEntry> changes;
  for (const int number : written) {
    const SettingEntry& entry = Settings()[number];
    changes.push_back({entry.section, entry.key, WrittenValue(SettingId{number}, entry)});
  }
  if (!changes.empty()) IniPutEntries(changes);
  for (const int number : written) Settings()[number].changed = false;
  return written;
}

void FlushAndAnnounceSettings() {
  const SetN changed = PendingSettings();
  try {
    FlushSettings();
  } catch (const XError&) {
    WM_SETTINGS_CHANGED.Send(changed);
    throw;
  }
  WM_SETTINGS_CHANGED.Send(changed);
}

bool AnyChanged(const SetN& changed, std::initializer_list<SettingId> ids) {
  return std::any_of(ids.begin(), ids.end(),
                     [&](SettingId id) { return changed.Contains(static_cast<int>(id)); });
}

bool Confirm(SettingId id, std::string_view question) {
  if (!GetIntSetting(id)) return true;
  unsigned type = MB_YESNO | MB_ICONQUESTION;
  if (!GetIntSetting(SettingId::ConfirmDefaultAction)) type |= MB_DEFBUTTON2;
  return MessageBoxText(type, {}, question) == IDYES;
}

}  // namespace nuvel
