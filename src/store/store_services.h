#pragma once

#include "core/base/set_n.h"
#include "core/documents/doc_id.h"

// What the store needs of the folders above it. The document factories are given these.
namespace nuvel {

class ArticleList;
struct GroupProps;

enum class HeaderFetchMode { New, CatchUp, Sample, All };

// What a rebuild of the group list does with groups that the new list does not name.
enum class ExtinctGroupMode { Keep, DropEmpty, DropAll };

// A request answers false when it was refused, and the user has then been told why.
class OnlineWork {
 public:
  virtual ~OnlineWork() = default;

  // `groups` are indexes of the group file.
  virtual bool GetNewHeaders(HeaderFetchMode mode, const SetN& groups) = 0;
  virtual bool RetrieveBodies(const DocId& list, const SetN& articles, bool priority) = 0;
  // Saves, without questions, the binaries of which these articles are sections.
  virtual void SaveMarkedBinaries(ArticleList& list, const SetN& articles) = 0;
  // Every section of the saved files that the selection touches.
  virtual SetN FindSavedAttachments(ArticleList& list, const SetN& selection) = 0;
};

class GroupPropsEditor {
 public:
  virtual ~GroupPropsEditor() = default;

  // True when the user chose OK.
  virtual bool EditGroupProps(GroupProps& props) = 0;
};

}  // namespace nuvel
