// The group list, damaged, and perhaps caught in the middle of its replacement: the first byte says
// which of its files stand there a second time as the new ones.

#include "core/time/zoned_time.h"
#include "fuzz/fuzz_support.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"

namespace nuvel {
namespace {

void Use(GroupFile& groups) {
  for (int index = 0; index < groups.Count(); ++index) {
    groups.ReadItem(index);
    groups.GetItem(index);
  }
  groups.SubscribedSet();
  groups.FindByName("b.two");
  groups.FindMatching("o");
  groups.NextWithUnread(0);
  NewGroupsBuf names;
  for (const char* line : {"a.one 9 1 y", "d.four 5 1 y", "b.two 1 1 n"}) names.AddListLine(line);
  Progress progress;
  groups.MergeNewGroups(std::move(names), ZonedTime::NowGMT(), ExtinctGroupMode::DropEmpty,
                        progress);
  groups.Subscribe(SetN::Of({0}), true);
  groups.DeleteGroups(SetN::Of({1}));
}

bool IsGroupListFile(const std::string& name) {
  return name.starts_with("grp") || name.starts_with("groups.");
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  if (size == 0) return 0;
  DirectorySnapshot files = MadeOnce(StoreArticles);
  if (data[0] & 1) files["grpdat.tmp"] = files["groups.dat"];
  if (data[0] & 2) files["grpidx.tmp"] = files["groups.idx"];
  FuzzedDataProvider input(data + 1, size - 1);
  UseDamaged(std::move(files), IsGroupListFile, input,
             [](FuzzedEngine& engine) { Use(GroupFileView(engine.docMgr).GetGroupFile()); });
  return 0;
}
