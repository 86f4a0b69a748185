#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/profile_file.h"

// What the setup can take from the settings of other news readers.
namespace nuvel {

enum class SetupField { NewsServer, MailServer, EMailAddress, FullName };
inline constexpr size_t kSetupFieldCount = 4;

// The fields that were found; none of them is blank.
using SetupValues = std::map<SetupField, std::string>;

// In the order in which they are offered.
enum class OtherReader { Netscape, NewsXpress, Trumpet, WinVN };

struct OtherReaderInfo {
  using Key = ProfileFile::Key;
  struct FieldKey {
    SetupField field;
    Key key;
  };

  static const OtherReaderInfo& Of(OtherReader reader);

  SetupValues ReadValues(const ProfileFile& settings) const;
  // As that program knows it, for LocateFile.
  std::string NewsrcPath(const ProfileFile& settings) const;
  // All that ReadValues and NewsrcPath read.
  std::vector<Key> SettingsKeys() const;

  std::string_view program;
  std::string_view settingsFile = {};
  Key newsrcFile = {};
  Key newsrcDirectory = {};
  std::span<const FieldKey> fieldKeys = {};  // A later one overrides an earlier.
};

// Takes the lines of "news.prm" one at a time, keeping only what it uses of them.
class TrumpetValuesReader {
 public:
  // A line is a key, blanks or "=", and a value.
  void TakeLine(std::string_view line);
  SetupValues Finish() const;

 private:
  std::map<std::string, std::string> entries_;  // By lower-case key.
};

// From the text of "news.prm".
SetupValues ReadTrumpetValues(std::string_view text);

}  // namespace nuvel
