/*
 * Maps the settings of other news readers onto the fields that the setup asks for. Where a reader
 * has an ini file, a table names its sections and keys, and OtherReaderInfo looks them up in the
 * parsed profile. Trumpet News has no such table: TrumpetValuesReader collects its lines by key,
 * and Finish turns them into fields once all lines are in. Either way, a field without a value is
 * left out.
 */
#include "app/setup/other_readers.h"

#include <algorithm>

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

// The last four win over the first four where they have a value. With NNTPHost "a" under "winvn"
// and "b" under "Communications" the server is "b"; if the second is blank it stays "a".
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
// They make the e-mail address.
constexpr std::string_view kTrumpetUser = "user";
constexpr std::string_view kTrumpetSite = "site";

// Expects a lower-case key, as the comparison is exact. Lines with other keys are not stored,
// which bounds what the reader holds.
bool IsTrumpetKey(std::string_view key) {
  return key == kTrumpetUser || key == kTrumpetSite ||
         std::ranges::any_of(kTrumpetKeys, [&](const auto& entry) { return entry.first == key; });
}

std::string Tidied(std::string_view value) {
  // The cut comes first, so blanks in front count towards the limit.
  return TrimBlanks(OnOneLine(value.substr(0, kMaxIniValueLength)));
}

std::string ValueOf(const ProfileFile& settings, OtherReaderInfo::Key key) {
  return Tidied(settings.Get(key.section, key.name).value_or(""));
}

}  // namespace

const OtherReaderInfo& OtherReaderInfo::Of(OtherReader reader) {
  return kReaders[static_cast<int>(reader)];
}

SetupValues OtherReaderInfo::ReadValues(const ProfileFile& settings) const {
  SetupValues values;
  for (const auto& [field, key] : fieldKeys) {
    // A missing or blank value leaves no entry, so it neither counts as found nor overrides an
    // earlier key.
    if (const std::string value = ValueOf(settings, key); !value.empty()) values[field] = value;
  }
  return values;
}

// Tries the setting for the file, then the one for its directory, then falls back on a bare name.
// For News Xpress without NewsRC, a HomeDir of "C:\NX" gives "C:\NX/newsrc".
std::string OtherReaderInfo::NewsrcPath(const ProfileFile& settings) const {
  if (std::string path = ValueOf(settings, newsrcFile); !path.empty()) return path;
  const std::string directory =
      newsrcDirectory.name.empty() ? "" : ValueOf(settings, newsrcDirectory);
  return directory.empty() ? "newsrc" : directory + "/newsrc";
}

std::vector<OtherReaderInfo::Key> OtherReaderInfo::SettingsKeys() const {
  std::vector<Key> keys;
  for (const Key key : {newsrcFile, newsrcDirectory}) {
    // Netscape and WinVN have no directory key, and Trumpet News has neither.
    if (!key.name.empty()) keys.push_back(key);
  }
  for (const FieldKey& fieldKey : fieldKeys) keys.push_back(fieldKey.key);
  return keys;
}

void TrumpetValuesReader::TakeLine(std::string_view untrimmed) {
  constexpr std::string_view kSeparators = " \t=";
  const std::string line = TrimBlanks(untrimmed);
  const size_t keyEnd = line.find_first_of(kSeparators);
  // "NNTP-Host = news" has its key end at 9 and its value at 12. A key with nothing behind it
  // gives npos, so it does not wipe out the value of an earlier line; a repeated key with a value
  // does replace it.
  const size_t value = line.find_first_not_of(kSeparators, keyEnd);
  if (value == line.npos) return;
  std::string key = AsciiLower(line.substr(0, keyEnd));
  if (IsTrumpetKey(key)) entries_[std::move(key)] = Tidied(line.substr(value));
}

SetupValues TrumpetValuesReader::Finish() const {
  SetupValues values;
  for (const auto& [key, field] : kTrumpetKeys) {
    if (const auto entry = entries_.find(std::string(key)); entry != entries_.end())
      values[field] = entry->second;
  }
  const auto user = entries_.find(std::string(kTrumpetUser));
  const auto site = entries_.find(std::string(kTrumpetSite));
  if (user != entries_.end() && site != entries_.end()) {
    values[SetupField::EMailAddress] = FormatString("%.250s@%.250s", user->second, site->second);
  }
  return values;
}

SetupValues ReadTrumpetValues(std::string_view text) {
  TrumpetValuesReader reader;
  for (const std::string_view line : SplitWords(text, kCrLf)) reader.TakeLine(line);
  return reader.Finish();
}

}  // namespace nuvel
