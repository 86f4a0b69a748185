// The files of other news readers that the first-run setup takes in, and the place of the group
// list that their settings name: the first byte picks the kind, the rest is its text (two texts for
// Trumpet's group lists, split at the first form feed). Group lists go on into the program's own.
// Reading a file in pieces gives what reading it whole gives, and the excerpt of a settings file
// answers for its keys as the whole file does.

#include "app/setup/dos_path.h"
#include "app/setup/import_file.h"
#include "app/setup/imported_groups.h"
#include "app/setup/other_readers.h"
#include "core/time/zoned_time.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/profile_file.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"

namespace nuvel {
namespace {

enum class Source { Newsrc, TrumpetGroups, TrumpetValues, Netscape, NewsXpress, Trumpet, WinVN };
constexpr int kSourceCount = 7;

struct GroupListText {
  GroupListKind kind;
  std::string_view text;
};

ImportedGroups Read(const std::vector<GroupListText>& files, size_t pieceSize) {
  GroupListReader reader;
  for (const auto& [kind, text] : files) {
    reader.BeginFile(kind);
    for (size_t at = 0; at < text.size(); at += pieceSize) reader.Take(text.substr(at, pieceSize));
  }
  return reader.Finish();
}

bool SameGroups(const ImportedGroups& a, const ImportedGroups& b) {
  if (a.lineCount != b.lineCount || a.groups.Count() != b.groups.Count()) return false;
  for (int i = 0; i < a.groups.Count(); ++i) {
    const auto [name, subscribed, highest] = a.groups.Get(i);
    const auto other = b.groups.Get(i);
    if (name != other.name || subscribed != other.subscribed || highest != other.highestNumber)
      return false;
  }
  return true;
}

// The piece size comes from the text itself.
ImportedGroups ReadBothWays(const std::vector<GroupListText>& files) {
  ImportedGroups whole = Read(files, std::string_view::npos);
  const size_t pieceSize =
      1 + (files[0].text.empty() ? 0 : static_cast<unsigned char>(files[0].text[0]) % 7);
  if (!SameGroups(whole, Read(files, pieceSize))) __builtin_trap();
  return whole;
}

void ExcerptAnswersAsTheWholeFile(std::string_view text, const OtherReaderInfo& info) {
  const ProfileFile whole(text);
  ProfileFile::Excerpt excerpt(info.SettingsKeys());
  LineSplitter lines("\n", [&](std::string_view line) { excerpt.TakeLine(line); });
  lines.Take(text);
  lines.Finish();
  const ProfileFile kept = excerpt.Finish();
  constexpr size_t kShorterThanAnyCutLine = 4096;
  if (text.size() >= kShorterThanAnyCutLine) return;
  for (const auto& key : info.SettingsKeys()) {
    if (whole.Get(key.section, key.name) != kept.Get(key.section, key.name)) __builtin_trap();
  }
}

void TakeGroups(FuzzedEngine& engine, ImportedGroups imported) {
  Progress progress;
  GroupFileView groups(engine.docMgr);
  groups.MergeNewGroups(std::move(imported.groups), ZonedTime::NowGMT(), ExtinctGroupMode::Keep,
                        progress);
  if (groups.GetGroupFile().Count() > imported.lineCount) __builtin_trap();
}

void Import(Source source, std::string_view text) {
  switch (source) {
    case Source::Newsrc: {
      FuzzedEngine engine;
      TakeGroups(engine, ReadBothWays({{GroupListKind::Newsrc, text}}));
      break;
    }
    case Source::TrumpetGroups: {
      FuzzedEngine engine;
      const size_t split = std::min(text.find('\f'), text.size());
      TakeGroups(engine, ReadBothWays({{GroupListKind::TrumpetSubscriptions, text.substr(0, split)},
                                       {GroupListKind::TrumpetNames,
                                        text.substr(split + (split < text.size()))}}));
      break;
    }
    case Source::TrumpetValues:
      ReadTrumpetValues(text);
      break;
    default: {
      const ProfileFile settings(text);
      const auto& info = OtherReaderInfo::Of(
          static_cast<OtherReader>(static_cast<int>(source) - static_cast<int>(Source::Netscape)));
      for (const auto& [field, value] : info.ReadValues(settings)) {
        if (value.empty()) __builtin_trap();
      }
      LocateFile(".", info.NewsrcPath(settings));
      ExcerptAnswersAsTheWholeFile(text, info);
    }
  }
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  if (size == 0) return 0;
  static const Workspace workspace;
  Import(static_cast<Source>(data[0] % kSourceCount), AsText(data + 1, size - 1));
  return 0;
}
