// What the group file has done to the article lists of its groups.

#include "core/base/message_box.h"
#include "core/documents/list_set.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_ids.h"
#include "store/groups/group_props.h"

namespace nuvel {

void GroupFile::MarkGroupsRead(const SetN* groups, bool read) {
  const HourGlass hourGlass;
  SetN visited;
  visited.Fill(Count());
  if (groups) visited &= *groups;
  if (read) visited &= UnreadSet();

  const GroupStores stores(docMgr_);
  for (const int index : visited) {
    if (stores.Has(static_cast<int>(Record(index).id))) {
      ArticleListView(docMgr_, ArticleListDocId(index)).List().MarkAllRead(read);
    } else {
      SetUnreadCount(index, 0);
    }
  }
}

// A request may end in a message box, behind which the list can be rebuilt.
void GroupFile::RetrieveMarkedBodies() {
  ListSet marked(docMgr_, GroupFileDocId(),
                 GroupsWhere([](const GroupRec& record) { return record.hasMarked; }));
  for (int index = marked.Next(); index >= 0; index = marked.Next()) {
    ArticleListView(docMgr_, ArticleListDocId(index)).List().RetrieveMarked();
  }
}

std::string GroupFile::SignatureFor(std::string_view groupName) const {
  const std::optional<int> index = FindByName(groupName);
  if (!index) return DefGroupProps::DefaultSignature();
  return ArticleListView(docMgr_, ArticleListDocId(*index)).List().GetGroupProps().SignatureName();
}

void GroupFile::EditProperties(const SetN& groups) {
  SetN listed = groups;
  listed.Truncate(Count());
  // The list can be rebuilt behind the dialog.
  const ListSet edited(docMgr_, GroupFileDocId(), listed);
  if (edited.Count() == 1) {
    EditOneGroup(edited);
  } else if (!edited.IsEmpty()) {
    EditSeveralGroups(edited);
  }
}

void GroupFile::EditOneGroup(const ListSet& group) {
  const ArticleListView view(docMgr_, ArticleListDocId(group.NextMember(0)));
  GroupProps props = view.List().GetGroupProps();
  const uint32_t shownNumber = props.highestNumber;
  props.ApplyDefaults();
  if (!editor_.EditGroupProps(props) || group.IsEmpty()) return;
  // Headers may have come in meanwhile.
  if (props.highestNumber == shownNumber) props.highestNumber = view.List().GetHighestNumber();
  view.List().SetGroupProps(props);
}

void GroupFile::EditSeveralGroups(const ListSet& groups) {
  GroupProps edited;
  edited.InitMixed();
  if (!editor_.EditGroupProps(edited)) return;
  const HourGlass hourGlass;
  for (const int index : groups) {
    const ArticleListView view(docMgr_, ArticleListDocId(index));
    GroupProps props = view.List().GetGroupProps();
    GroupProps::MergeInto(props, edited);
    view.List().SetGroupProps(props);
  }
}

// A damaged list may have given an id to two groups, of which one is still there.
void GroupFile::ClearStores(const SetN& groupIds) {
  if (groupIds.IsEmpty()) return;
  const GroupStores stores(docMgr_);
  for (const int id : groupIds - IdsOf(List())) {
    if (stores.Has(id)) ArticleListView(docMgr_, ListDocId(0, id, kNoIndex)).List().Clear();
  }
}

}  // namespace nuvel
