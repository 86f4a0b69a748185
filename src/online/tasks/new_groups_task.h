#pragma once

#include <memory>
#include <string>

#include "core/time/zoned_time.h"
#include "online/tasks/task.h"
#include "store/groups/group_file_view.h"

namespace nuvel {

class NewGroupsTaskStream;
class OnlineFrontEnd;
class TaskStream;

// Gets the groups that are new since the last refresh, or the complete list.
class NewGroupsTask : public Task {
 public:
  NewGroupsTask(DocMgr& docMgr, OnlineFrontEnd& frontEnd, bool complete, ExtinctGroupMode mode);
  ~NewGroupsTask() override;

  // Announces the request and returns its command.
  std::string Begin(TaskReporter& connection);
  TaskStream& OpenStream(TaskReporter& connection);
  // Returns the number of new groups. Runs the event loop.
  int Merge();

 private:
  GroupFileView groups_;
  OnlineFrontEnd& frontEnd_;
  bool complete_;
  ExtinctGroupMode mode_;
  ZonedTime requestTime_;
  std::unique_ptr<NewGroupsTaskStream> stream_;
};

}  // namespace nuvel
