#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

// What the setup can take from the settings of other news readers.
namespace nuvel {

class ProfileFile;

enum class SetupField { NewsServer, MailServer, EMailAddress, FullName };
inline constexpr size_t kSetupFieldCount = 4;

// The fields that were found; none of them is blank.
using SetupValues = std::map<SetupField, std::string>;

// In the order in which they are offered.
enum class OtherReader { Netscape, NewsXpress, Trumpet, WinVN };

struct OtherReaderInfo {
  struct Key {
    std::string_view section;
    std::string_view name;
  };
  struct FieldKey {
    SetupField field;
    Key key;
  };

  static const OtherReaderInfo& Of(OtherReader reader);

  SetupValues ReadValues(const ProfileFile& settings) const;
  // As that program knows it, for LocateFile.
  std::string NewsrcPath(const ProfileFile& settings) const;

  std::string_view program;
  std::string_view settingsFile = {};
  Key newsrcFile = {};
  Key newsrcDirectory = {};
  std::span<const FieldKey> fieldKeys = {};  // A later one overrides an earlier.
};

// From the text of "news.prm".
SetupValues ReadTrumpetValues(std::string_view text);

}  // namespace nuvel
