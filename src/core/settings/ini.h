#pragma once

#include <span>
#include <string>
#include <string_view>

// The private INI file, and "win.ini" beside it. An empty section stands for the default one.
namespace nuvel {

inline constexpr size_t kMaxIniValueLength = 255;

struct IniEntry {
  std::string_view section;
  std::string_view key;
  std::string value;
};

// The one record of which file is the private one.
class IniStatics {
 public:
  static IniStatics& Get();

  // A missing file is created with `firstContent`. True when it existed.
  bool Init(std::string_view fileName, std::string_view section, std::string_view firstContent);
  const std::string& FileName();
  std::string_view SectionOrDefault(std::string_view section) const;

 private:
  std::string path_;
  std::string section_ = "Zorvi";
};

bool IniInit(std::string_view fileName, std::string_view section,
             std::string_view firstContent = {});
std::string IniFileName();

// The value's leading digits; 0 when there are none. No sign is read.
int IniGetInt(std::string_view section, std::string_view key, int fallback);
std::string IniGetString(std::string_view section, std::string_view key, std::string_view fallback,
                         size_t limit = kMaxIniValueLength);
void IniGetStringBuf(std::string_view section, std::string_view key, std::string_view fallback,
                     char* buffer, size_t size);
// Numbers that the value lacks stay as they are.
void IniGetIntList(std::string_view section, std::string_view key, std::span<int> numbers);

// A failure raises XError and leaves the file as it was.
void IniPutEntries(std::span<const IniEntry> entries);
void IniPutString(std::string_view section, std::string_view key, std::string_view text);
void IniPutInt(std::string_view section, std::string_view key, int value);
void IniPutIntList(std::string_view section, std::string_view key, std::span<const int> numbers);

// What "win.ini" does not say of the section "intl", the desktop's locale does.
int WinIniGetInt(std::string_view section, std::string_view key, int fallback);
std::string WinIniGetString(std::string_view section, std::string_view key,
                            std::string_view fallback, size_t limit = kMaxIniValueLength);
void WinIniGetStringBuf(std::string_view section, std::string_view key, std::string_view fallback,
                        char* buffer, size_t size);
void WinIniPutString(std::string_view section, std::string_view key, std::string_view text);
void WinIniPutInt(std::string_view section, std::string_view key, int value);

}  // namespace nuvel
