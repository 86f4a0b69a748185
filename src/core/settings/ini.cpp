#include "core/settings/ini.h"

#include <algorithm>
#include <climits>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "core/files/file_replacement.h"
#include "platform/system/charset.h"
#include "platform/system/desktop_locale.h"
#include "platform/system/profile_file.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kIniWriteFailed = 0x30108149;
constexpr const char* kWinIni = "win.ini";

XError IniWriteError(const std::string& path) {
  return {kIniWriteFailed, IDS_CANNOT_WRITE_INI,
          FormatResString(IDS_CANNOT_WRITE_INI, PathForDisplay(path))};
}

// A profile may hold a password that is only scrambled, so it is nobody else's to read.
void WriteProfile(const std::string& path, std::string_view text) {
  try {
    ReplaceFile(path, text, kPrivateFile);
  } catch (const XError&) {
    throw IniWriteError(path);
  }
}

std::optional<std::string> ReadValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
  const ProfileFile profile(ReadWholeFile(path).value_or(""));
  return profile.Get(IniStatics::Get().SectionOrDefault(section), key);
}

void PutEntries(const std::string& path, std::span<const IniEntry> entries) {
  const std::string old = ReadWholeFile(path).value_or("");
  // What could not be read must not be written over.
  if (static_cast<int64_t>(old.size()) < FileSystem::Status(path).size) throw IniWriteError(path);
  ProfileFile profile(old);
  for (const IniEntry& entry : entries) {
    profile.Set(IniStatics::Get().SectionOrDefault(entry.section), entry.key, entry.value);
  }
  WriteProfile(path, profile.Text());
}

void PutValue(const std::string& path, std::string_view section, std::string_view key,
              std::string_view text) {
  const IniEntry entries[] = {{section, key, std::string(text)}};
  PutEntries(path, entries);
}

std::optional<std::string> WinIniValue(std::string_view section, std::string_view key) {
  std::optional<std::string> value = ReadValue(kWinIni, section, key);
  return value || !EqualIgnoringCase(section, "intl") ? value : DesktopLocaleValue(key);
}

int AsInt(const std::optional<std::string>& value, int fallback) {
  return value ? static_cast<int>(std::clamp<int64_t>(LeadingNumber(*value), 0, INT_MAX))
               : fallback;
}

}  // namespace

IniStatics& IniStatics::Get() {
  static IniStatics statics;
  return statics;
}

bool IniStatics::Init(std::string_view fileName, std::string_view section,
                      std::string_view firstContent) {
  FilePath path(fileName.empty() ? "zorvi.ini" : fileName);
  if (!path.HasDriveOrDir()) path.SetDir(CurrentDirectory());
  path_ = path.Path();
  section_ = section.empty() ? "Zorvi" : section;
  const bool existed = path.Exists() == FileKind::Regular;
  if (!existed) WriteProfile(path_, firstContent);
  return existed;
}

const std::string& IniStatics::FileName() {
  if (path_.empty()) Init({}, {}, {});
  return path_;
}

std::string_view IniStatics::SectionOrDefault(std::string_view section) const {
  return section.empty() ? section_ : section;
}

bool IniInit(std::string_view fileName, std::string_view section, std::string_view firstContent) {
  return IniStatics::Get().Init(fileName, section, firstContent);
}

std::string IniFileName() { return IniStatics::Get().FileName(); }

int IniGetInt(std::string_view section, std::string_view key, int fallback) {
  return AsInt(ReadValue(IniFileName(), section, key), fallback);
}

std::string IniGetString(std::string_view section, std::string_view key, std::string_view fallback,
                         size_t limit) {
  return ReadValue(IniFileName(), section, key).value_or(std::string(fallback)).substr(0, limit);
}

void IniGetStringBuf(std::string_view section, std::string_view key, std::string_view fallback,
                     char* buffer, size_t size) {
  StrCopyN(buffer, IniGetString(section, key, fallback, size), size);
}

void IniGetIntList(std::string_view section, std::string_view key, std::span<int> numbers) {
  const std::string value = IniGetString(section, key, {});
  const std::vector<std::string_view> words = SplitWords(value, ", ");
  for (size_t i = 0; i < std::min(words.size(), numbers.size()); ++i) {
    numbers[i] = static_cast<int>(std::clamp<int64_t>(LeadingNumber(words[i]), SHRT_MIN, SHRT_MAX));
  }
}

void IniPutEntries(std::span<const IniEntry> entries) { PutEntries(IniFileName(), entries); }

void IniPutString(std::string_view section, std::string_view key, std::string_view text) {
  PutValue(IniFileName(), section, key, text);
}

void IniPutInt(std::string_view section, std::string_view key, int value) {
  IniPutString(section, key, std::to_string(value));
}

void IniPutIntList(std::string_view section, std::string_view key, std::span<const int> numbers) {
  std::string text;
  for (const int number : numbers) text += FormatString(text.empty() ? "%d" : ",%d", number);
  IniPutString(section, key, text);
}

int WinIniGetInt(std::string_view section, std::string_view key, int fallback) {
  return AsInt(WinIniValue(section, key), fallback);
}

std::string WinIniGetString(std::string_view section, std::string_view key,
                            std::string_view fallback, size_t limit) {
  return WinIniValue(section, key).value_or(std::string(fallback)).substr(0, limit);
}

void WinIniGetStringBuf(std::string_view section, std::string_view key, std::string_view fallback,
                        char* buffer, size_t size) {
  StrCopyN(buffer, WinIniGetString(section, key, fallback, size), size);
}

void WinIniPutString(std::string_view section, std::string_view key, std::string_view text) {
  PutValue(kWinIni, section, key, text);
}

void WinIniPutInt(std::string_view section, std::string_view key, int value) {
  WinIniPutString(section, key, std::to_string(value));
}

}  // namespace nuvel
