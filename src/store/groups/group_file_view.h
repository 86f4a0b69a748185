#pragma once

#include <string>
#include <string_view>

#include "core/base/progress.h"
#include "core/documents/document.h"
#include "store/groups/new_groups_buf.h"
#include "store/store_services.h"

namespace nuvel {

class GroupFile;
class ZonedTime;

// Holds the group list open.
class GroupFileView : public View {
 public:
  explicit GroupFileView(DocMgr& docMgr) : View(docMgr, GroupFileDocId()) {}

  GroupFile& GetGroupFile() const;

  bool IsEmpty() const;
  SetN SubscribedGroups() const;
  DocId ArticleListDocId(int index) const;
  std::string SignatureForGroup(std::string_view groupName) const;
  void RetrieveMarkedBodies();

  ZonedTime LastUpdate(bool ignore) const;
  static NewGroupsBuf CreateNewGroupsBuf() { return {}; }
  // This view may be destroyed while `progress` runs the event loop; `progress`
  // may not.
  int MergeNewGroups(const NewGroupsBuf& names, const ZonedTime& refreshTime, ExtinctGroupMode mode,
                     Progress& progress);
};

}  // namespace nuvel
