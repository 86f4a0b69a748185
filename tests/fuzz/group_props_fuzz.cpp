// The default group properties, damaged, and a group's own ones in its index, as the first byte
// says: the defaults are read, a group's properties are taken, changed and written back.

#include "fuzz/fuzz_support.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_props.h"

namespace nuvel {
namespace {

void SaveDefaults(FuzzedEngine& engine) {
  StoreArticles(engine);
  GroupProps defaults = DefGroupProps::Get();
  defaults.posting.signature = "Home";
  defaults.attachments.directory = "/tmp/saved";
  defaults.reserved.text = "reserved";
  DefGroupProps::Set(defaults);
}

bool IsPropsFile(const std::string& name) { return name == "grpprops.dat"; }

void Use(DocMgr& docMgr) {
  DefGroupProps::Reload();
  DefGroupProps::Get();
  DefGroupProps::SampleSize();
  const ArticleListView view(docMgr, GroupListId(docMgr, "a.one"));
  GroupProps props = view.List().GetGroupProps();
  props.Effective(PropSource::Own);
  props.HeaderLimit();
  props.EmptyGroupAction();
  props.posting.signature = "Other";
  view.List().SetGroupProps(props);
  DefGroupProps::SetDefaultSignature("Work");
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  if (size == 0) return 0;
  FuzzedDataProvider input(data + 1, size - 1);
  UseDamaged(MadeOnce(SaveDefaults), data[0] & 1 ? IsArticleFile : IsPropsFile, input,
             [](FuzzedEngine& engine) { Use(engine.docMgr); });
  return 0;
}
