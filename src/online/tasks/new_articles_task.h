#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/documents/list_set.h"
#include "online/tasks/task.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file_view.h"

namespace nuvel {

class NewArticlesTaskStream;
class TaskStream;

// What the server says of a group.
struct GroupRange {
  uint32_t count;
  uint32_t first;
  uint32_t last;
};

// Gets the headers of a set of groups: those of each group in one XOVER pass or six XHDR passes.
class NewArticlesTask : public Task {
 public:
  NewArticlesTask(DocMgr& docMgr, HeaderFetchMode mode, const SetN& groups);
  ~NewArticlesTask() override;

  // False when none is left.
  bool NextGroup();
  std::string GroupName() const { return list_.List().GroupName(); }
  // False when there is nothing to fetch; the group is then done.
  bool PlanGroup(TaskReporter& connection, const GroupRange& range);

  void UseXhdrPasses();
  std::string CommandText() const;
  TaskStream& OpenPassStream();
  // False after the last.
  bool NextPass();
  void MergeGroup();

  // Keeps the headers received so far.
  void Abort() override { MergeUnfinishedGroup(); }

 private:
  std::string ProgressText(uint32_t wanted, uint32_t onServer) const;
  void MergeUnfinishedGroup();
  void Merge(bool takeNew);

  GroupFileView groupFile_;
  HeaderFetchMode mode_;
  ListSet groups_;
  ArticleListView list_;
  uint32_t last_ = 0;
  int pass_ = 0;
  std::unique_ptr<NewArticlesTaskStream> stream_;
};

}  // namespace nuvel
