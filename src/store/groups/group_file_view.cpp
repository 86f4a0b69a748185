/*
 * Forwards requests to the group file that the view holds open. Nothing is cached here, so an
 * answer reflects the list as it is at the call.
 */
#include "store/groups/group_file_view.h"

#include "core/time/zoned_time.h"
#include "store/groups/group_file.h"

namespace nuvel {

// The cast relies on the constructor, which opens the view with the id of the group file.
GroupFile& GroupFileView::GetGroupFile() const { return static_cast<GroupFile&>(*GetDocument()); }

bool GroupFileView::IsEmpty() const { return GetGroupFile().Count() == 0; }

SetN GroupFileView::SubscribedGroups() const { return GetGroupFile().SubscribedSet(); }

DocId GroupFileView::ArticleListDocId(int index) const {
  return GetGroupFile().ArticleListDocId(index);
}

std::string GroupFileView::SignatureForGroup(std::string_view groupName) const {
  return GetGroupFile().SignatureFor(groupName);
}

void GroupFileView::RetrieveMarkedBodies() { GetGroupFile().RetrieveMarkedBodies(); }

ZonedTime GroupFileView::LastUpdate(bool ignore) const { return GroupFile::LastUpdate(ignore); }

int GroupFileView::MergeNewGroups(const NewGroupsBuf& names, const ZonedTime& refreshTime,
                                  ExtinctGroupMode mode, Progress& progress) {
  // The view may be gone when this returns, so no member may be used after it.
  return GetGroupFile().MergeNewGroups(names, refreshTime, mode, progress);
}

}  // namespace nuvel
