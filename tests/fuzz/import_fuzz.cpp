// The files of other news readers that the first-run setup takes in, and the place of the group
// list that their settings name: the first byte picks the kind, the rest is its text (two texts for
// Trumpet's group lists, split at the first form feed). Group lists go on into the program's own.

#include "app/setup/dos_path.h"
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

void TakeGroups(FuzzedEngine& engine, ImportedGroups imported) {
  Progress progress;
  GroupFileView groups(engine.docMgr);
  groups.MergeNewGroups(std::move(imported.groups), ZonedTime::NowGMT(), ExtinctGroupMode::Keep,
                        progress);
  if (groups.GetGroupFile().Count() > imported.lineCount) __builtin_trap();
}

void Import(Source source, std::string_view text) {
  Progress progress;
  switch (source) {
    case Source::Newsrc: {
      FuzzedEngine engine;
      TakeGroups(engine, ImportedGroups::FromNewsrc(text, progress));
      break;
    }
    case Source::TrumpetGroups: {
      FuzzedEngine engine;
      const size_t split = std::min(text.find('\f'), text.size());
      TakeGroups(engine,
                 ImportedGroups::FromTrumpet(text.substr(0, split),
                                             text.substr(split + (split < text.size())), progress));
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
