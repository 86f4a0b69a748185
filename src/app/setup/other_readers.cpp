#include "app/setup/other_readers.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/settings/ini.h"
#include "platform/system/charset.h"
#include "platform/system/profile_file.h"

namespace nuvel {
namespace {

using FieldKey = OtherReaderInfo::FieldKey;

constexpr FieldKey kNetscapeKeys[] = {
    {SetupField::NewsServer, {"Services", "NNTP_Server"}},
    {SetupField::MailServer, {"Services", "SMTP_Server"}},
    {SetupField::EMailAddress, {"User", "User_Addr"}},
    {SetupField::FullName, {"User", "User_Name"}},
};

constexpr FieldKey kNewsXpressKeys[] = {
    {SetupField::NewsServer, {"Config", "NNTPServer"}},
    {SetupField::MailServer, {"Config", "SMTPServer"}},
    {SetupField::EMailAddress, {"Config", "Email"}},
    {SetupField::FullName, {"Config", "Fullname"}},
};

constexpr FieldKey kWinVNKeys[] = {
    {SetupField::NewsServer, {"winvn", "NNTPHost"}},
    {SetupField::MailServer, {"winvn", "SMTPHost"}},
    {SetupField::EMailAddress, {"winvn", "MailAddress"}},
    {SetupField::FullName, {"winvn", "UserName"}},
    {SetupField::NewsServer, {"Communications", "NNTPHost"}},
    {SetupField::MailServer, {"Communications", "SMTPHost"}},
    {SetupField::EMailAddress, {"Personal", "MailAddress"}},
    {SetupField::FullName, {"Personal", "UserName"}},
};

// By OtherReader.
constexpr OtherReaderInfo kReaders[] = {
    {"Netscape", "netscape.ini", {"Main", "News RC"}, {}, kNetscapeKeys},
    {"News Xpress", "nx.ini", {"Config", "NewsRC"}, {"Config", "HomeDir"}, kNewsXpressKeys},
    {"Trumpet News"},
    {"WinVN", "winvn.ini", {"Admin", "Newsrc"}, {}, kWinVNKeys},
};

constexpr std::pair<std::string_view, SetupField> kTrumpetKeys[] = {
    {"nntp-host", SetupField::NewsServer},
    {"smtp-host", SetupField::MailServer},
    {"fullname", SetupField::FullName},
};

std::string Tidied(std::string_view value) {
  return TrimBlanks(OnOneLine(value.substr(0, kMaxIniValueLength)));
}

std::string ValueOf(const ProfileFile& settings, OtherReaderInfo::Key key) {
  return Tidied(settings.Get(key.section, key.name).value_or(""));
}

// By lower-case key. A line is a key, blanks or "=", and a value.
std::map<std::string, std::string> TrumpetEntries(std::string_view text) {
  constexpr std::string_view kSeparators = " \t=";
  std::map<std::string, std::string> entries;
  for (const std::string_view untrimmed : SplitWords(text, kCrLf)) {
    const std::string line = TrimBlanks(untrimmed);
    const size_t keyEnd = line.find_first_of(kSeparators);
    const size_t value = line.find_first_not_of(kSeparators, keyEnd);
    if (value != line.npos)
      entries[AsciiLower(line.substr(0, keyEnd))] = Tidied(line.substr(value));
  }
  return entries;
}

}  // namespace

const OtherReaderInfo& OtherReaderInfo::Of(OtherReader reader) {
  return kReaders[static_cast<int>(reader)];
}

SetupValues OtherReaderInfo::ReadValues(const ProfileFile& settings) const {
  SetupValues values;
  for (const auto& [field, key] : fieldKeys) {
    if (const std::string value = ValueOf(settings, key); !value.empty()) values[field] = value;
  }
  return values;
}

std::string OtherReaderInfo::NewsrcPath(const ProfileFile& settings) const {
  if (std::string path = ValueOf(settings, newsrcFile); !path.empty()) return path;
  const std::string directory =
      newsrcDirectory.name.empty() ? "" : ValueOf(settings, newsrcDirectory);
  return directory.empty() ? "newsrc" : directory + "/newsrc";
}

SetupValues ReadTrumpetValues(std::string_view text) {
  auto entries = TrumpetEntries(text);
  SetupValues values;
  for (const auto& [key, field] : kTrumpetKeys) {
    if (entries.contains(std::string(key))) values[field] = entries[std::string(key)];
  }
  if (entries.contains("user") && entries.contains("site")) {
    values[SetupField::EMailAddress] =
        FormatString("%.250s@%.250s", entries["user"], entries["site"]);
  }
  return values;
}

}  // namespace nuvel
