// "nuvel.ini", damaged: every setting is read by its own kind, some are changed and written back,
// and the file is read again.

#include "core/settings/settings.h"
#include "fuzz/fuzz_support.h"

namespace nuvel {
namespace {

struct Entry {
  SettingId id;
  bool isText;
};

// The two macros turn a row of the settings table into an entry: section Servers with key NNTPPort
// becomes SettingId::ServersNNTPPort. The macro that a row uses decides `isText`.
constexpr Entry kEntries[] = {
#define INT_SETTING(number, section, key, fallback) {SettingId::section##key, false},
#define TEXT_SETTING(number, section, key, fallback) {SettingId::section##key, true},
#include "core/settings/settings_table.inc"
#undef INT_SETTING
#undef TEXT_SETTING
};

// Text is also read as a colour and as a placement, whatever it holds. Those two reads get their
// own UntilRefused, so that a refusal there does not keep the later entries from being read.
void ReadEach() {
  for (const Entry& entry : kEntries) {
    if (entry.isText) {
      GetStringSetting(entry.id);
      UntilRefused([&] { GetColorSetting(entry.id); });
      UntilRefused([&] { GetPlacementSetting(entry.id); });
    } else {
      GetIntSetting(entry.id);
    }
  }
  GetFontSetting(false);
  GetFontSetting(true);
  GetScrambledSetting(SettingId::ProfilePassword);
}

void Use() {
  InitSettingsFile();
  ReadEach();
  SetStringSetting(SettingId::ProfileFullName, "Ann\r\n[Profile]");
  SetIntSetting(SettingId::ServersNNTPPort, 563);
  SetScrambledSetting(SettingId::ProfilePassword, "secret");
  FlushSettings();
  InitSettingsFile();
  ReadEach();
  // CR and LF come back as one space apiece. Written as they are, they would put "[Profile]" on a
  // line of its own, where it reads as a section heading.
  if (GetStringSetting(SettingId::ProfileFullName) != "Ann  [Profile]") __builtin_trap();
}

void SaveSettings(FuzzedEngine&) {
  SetStringSetting(SettingId::ProfileUserName, "joe");
  SetScrambledSetting(SettingId::ProfilePassword, "a password");
  FlushSettings();
}

bool IsSettingsFile(const std::string& name) { return name == "nuvel.ini"; }

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  FuzzedDataProvider input(data, size);
  UseDamaged(MadeOnce(SaveSettings), IsSettingsFile, input, [](FuzzedEngine&) { Use(); });
  return 0;
}
