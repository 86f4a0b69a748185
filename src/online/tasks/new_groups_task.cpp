#include "online/tasks/new_groups_task.h"

#include "core/base/format.h"
#include "online/front_end.h"
#include "online/tasks/task_stream.h"

namespace nuvel {

class NewGroupsTaskStream : public TaskStream {
 public:
  explicit NewGroupsTaskStream(TaskReporter& connection) : connection_(connection) {}

  NewGroupsBuf TakeNames() { return std::move(names_); }

 private:
  static constexpr int kLinesPerStatus = 10;

  void Line(std::string_view text, bool complete) override {
    if (IsWholeLine()) names_.AddListLine(text);
    if (!complete || LineCount() % kLinesPerStatus != 0) return;
    connection_.SetStatus(FormatString("Total groups retrieved so far: %lu.", LineCount()),
                          StatusKind::Quiet);
  }

  NewGroupsBuf names_ = GroupFileView::CreateNewGroupsBuf();
  TaskReporter& connection_;
};

NewGroupsTask::NewGroupsTask(DocMgr& docMgr, OnlineFrontEnd& frontEnd, bool complete,
                             ExtinctGroupMode mode)
    : Task(TaskKind::NewGroups),
      groups_(docMgr),
      frontEnd_(frontEnd),
      complete_(complete),
      mode_(mode) {}

NewGroupsTask::~NewGroupsTask() = default;

std::string NewGroupsTask::Begin(TaskReporter& connection) {
  requestTime_ = ZonedTime::NowGMT();
  const DateTime lastUpdate = groups_.LastUpdate(complete_).Local();
  const int64_t seconds = lastUpdate.Fields().SecondsSince1970();
  if (seconds <= 0) {
    connection.SetStatus("Retrieving complete list of groups.", StatusKind::Live);
    return "LIST";
  }
  const DateTime local = ZonedTime::FromEpoch(seconds, ZoneInfo::Current()).Local();
  connection.SetStatus(FormatString("Retrieving names of groups created since %s.", local.Format()),
                       StatusKind::Live);
  return FormatString("NEWGROUPS %s GMT", lastUpdate.Format("yyMMdd HHmmss"));
}

TaskStream& NewGroupsTask::OpenStream(TaskReporter& connection) {
  stream_ = std::make_unique<NewGroupsTaskStream>(connection);
  return *stream_;
}

int NewGroupsTask::Merge() {
  NewGroupsBuf names = stream_->TakeNames();
  const auto progress =
      names.Count() > 0 ? frontEnd_.ShowGroupUpdateProgress() : std::make_unique<Progress>();
  return groups_.MergeNewGroups(names, requestTime_, mode_, *progress);
}

}  // namespace nuvel
