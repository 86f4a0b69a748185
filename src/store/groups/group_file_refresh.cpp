// The changes of the group file that move groups to other indexes.

#include "core/base/message_box.h"
#include "core/settings/settings.h"
#include "core/time/zoned_time.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "store/groups/group_list_files.h"
#include "store/groups/group_list_rebuild.h"

namespace nuvel {
namespace {

constexpr int kSortingPercent = 50;
constexpr int kAllThatIsLeft = 100;

void StoreLastUpdate(const ZonedTime& time) {
  SetStringSetting(SettingId::GroupsLastUpdate, time.Local().ToText());
}

}  // namespace

ZonedTime GroupFile::LastUpdate(bool ignore) {
  const std::string& text = GetStringSetting(SettingId::GroupsLastUpdate);
  DateTime stored;
  const bool isKnown = !ignore && !text.empty() && stored.Parse(text) &&
                       stored.SpecialKind() == DateTime::Special::Plain;
  return isKnown ? ZonedTime::FromFields(stored, {}) : ZonedTime::FromEpoch(0, {});
}

void GroupFile::DeleteGroups(const SetN& groups) {
  if (!IsValid(groups.NextMember(0))) return;
  const HourGlass hourGlass;
  RebuiltList rebuilt = WithoutGroups(List(), groups);
  Install(std::move(rebuilt.list), rebuilt.oldToNew);
  ClearStores(rebuilt.droppedIds);
}

// Progress is reported only where nothing that has been read from the list is being held.
int GroupFile::MergeNewGroups(const NewGroupsBuf& names, ZonedTime refreshTime,
                              ExtinctGroupMode mode, Progress& progress) {
  if (names.Count() == 0) {
    ClearNewMarks();
    StoreLastUpdate(refreshTime);
    return 0;
  }
  const GroupFileView keepOpen(docMgr_);
  const HourGlass hourGlass;
  progress.BeginPhase(kSortingPercent);
  progress.SetProgress(0, 1);
  const GroupListMerger merger(names);
  progress.BeginPhase(kAllThatIsLeft);
  progress.SetProgress(0, 1);

  RebuiltList rebuilt = merger.MergeWith(List(), mode, docMgr_);
  Install(std::move(rebuilt.list), rebuilt.oldToNew);
  StoreLastUpdate(refreshTime);
  ClearStores(rebuilt.droppedIds);
  progress.SetProgress(1, 1);
  return rebuilt.newNames;
}

void GroupFile::ClearNewMarks() {
  ChangeRecords(NewSet(), [](GroupRec& record) { record.isNew = false; });
  UpdateViews(ListUpdateHint::Reindexed, 0, ListMapper::Identity(Count()));
}

// The views hear of the new indexes even when the end of the rotation then fails.
void GroupFile::Install(GroupList list, const ListMapper& oldToNew) {
  files_->Replace(std::move(list));
  searchText_.clear();
  searchMatches_.Clear();
  unread_.reset();
  fullCounts_.clear();
  UpdateViews(ListUpdateHint::Reindexed, 0, oldToNew);
  files_->FinishRotation();
}

}  // namespace nuvel
