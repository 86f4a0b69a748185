#include "online/tasks/new_articles_task.h"

#include <algorithm>

#include "core/base/message_box.h"
#include "online/tasks/line_digest.h"
#include "online/tasks/task_stream.h"
#include "store/articles/new_articles_buf.h"

namespace nuvel {
namespace {

struct Pass {
  const char* command;
  void (NewArticlesBuf::*takeLine)(std::string_view);
  // Of a line too long to come whole. The newest references are at the end of theirs.
  LineDigest::Shape longLine;
};

// An overview line's fields up to its line count, and all the rest; a header line's number, and
// its value.
constexpr LineDigest::Shape kOverview = {'\t', 9, 5};
constexpr LineDigest::Shape kHeader = {' ', 2, -1};
constexpr LineDigest::Shape kReferences = {' ', 2, 1};

constexpr Pass kPasses[] = {
    {"XOVER", &NewArticlesBuf::AddOverviewLine, kOverview},
    {"XHDR SUBJECT", &NewArticlesBuf::AddSubjectLine, kHeader},
    {"XHDR FROM", &NewArticlesBuf::SetAuthorLine, kHeader},
    {"XHDR LINES", &NewArticlesBuf::SetLinesLine, kHeader},
    {"XHDR DATE", &NewArticlesBuf::SetDateLine, kHeader},
    {"XHDR MESSAGE-ID", &NewArticlesBuf::SetMessageIdLine, kHeader},
    {"XHDR REFERENCES", &NewArticlesBuf::SetReferencesLine, kReferences},
};
constexpr int kOverviewPass = 0;
constexpr int kFirstXhdrPass = 1;
constexpr int kLastXhdrPass = 6;

}  // namespace

class NewArticlesTaskStream : public TaskStream {
 public:
  NewArticlesTaskStream(std::unique_ptr<NewArticlesBuf> buffer, TaskReporter& connection)
      : buffer_(std::move(buffer)), connection_(connection) {}

  NewArticlesBuf& Buffer() const { return *buffer_; }

  void BeginProgress(std::string text, int64_t total) {
    progressText_ = std::move(text);
    total_ = total;
    ShowProgress(StatusKind::Live);
  }

  void BeginPass(int pass) {
    pass_ = pass;
    longLine_ = LineDigest(kPasses[pass].longLine);
    buffer_->RewindCursor();
    Reset();
  }

 private:
  void Line(std::string_view text, bool complete) override {
    const auto takeLine = kPasses[pass_].takeLine;
    if (IsWholeLine()) {
      (Buffer().*takeLine)(text);
    } else {
      longLine_.Add(text);
      if (complete) (Buffer().*takeLine)(longLine_.Take());
    }
    ShowProgress(StatusKind::Quiet);
  }

  int64_t Percent() const {
    const int64_t lines = std::min(LineCount(), total_);
    if (pass_ == kOverviewPass) return lines * 100 / total_;
    return ((pass_ - kFirstXhdrPass) * total_ + lines) * 100 / (kLastXhdrPass * total_);
  }

  void ShowProgress(StatusKind kind) {
    const int64_t percent = Percent();
    if (std::exchange(shownPercent_, percent) == percent) return;
    connection_.SetStatus(FormatString("%s (%lu%% complete).", progressText_, percent), kind);
  }

  std::unique_ptr<NewArticlesBuf> buffer_;
  TaskReporter& connection_;
  int pass_ = kOverviewPass;
  LineDigest longLine_{kPasses[kOverviewPass].longLine};
  std::string progressText_;
  int64_t total_ = 1;
  int64_t shownPercent_ = -1;
};

NewArticlesTask::NewArticlesTask(DocMgr& docMgr, HeaderFetchMode mode, const SetN& groups)
    : Task(TaskKind::NewArticles),
      groupFile_(docMgr),
      mode_(mode),
      groups_(docMgr, GroupFileDocId(), groups),
      list_(docMgr) {}

NewArticlesTask::~NewArticlesTask() {
  try {
    MergeUnfinishedGroup();
  } catch (const std::exception&) {
    // The group is as it was, and the next fetch asks for these headers again.
  }
}

bool NewArticlesTask::NextGroup() {
  const int index = groups_.Next();
  if (index < 0) return false;
  list_.Attach(groupFile_.ArticleListDocId(index));
  return true;
}

bool NewArticlesTask::PlanGroup(TaskReporter& connection, const GroupRange& range) {
  last_ = range.last;
  pass_ = kOverviewPass;
  stream_ = std::make_unique<NewArticlesTaskStream>(
      list_.List().BeginNewArticles(mode_, range.first, range.last), connection);
  if (const std::string& notice = stream_->Buffer().Notice(); !notice.empty()) {
    connection.ShowError(notice);
  }
  const int64_t wanted =
      std::min<int64_t>(range.count, range.last - stream_->Buffer().FirstRequested() + 1);
  if (wanted > 0) {
    stream_->BeginProgress(ProgressText(static_cast<uint32_t>(wanted), range.count), wanted);
    return true;
  }
  // Merging writes the group's files: a failure there happens while its headers are retrieved.
  MergeGroup();
  const bool catchingUp = mode_ == HeaderFetchMode::CatchUp;
  connection.SetStatus(
      FormatString(catchingUp ? "Catching up with %.300s." : "No new headers for %.300s.",
                   GroupName()),
      StatusKind::Live);
  return false;
}

std::string NewArticlesTask::ProgressText(uint32_t wanted, uint32_t onServer) const {
  if (mode_ == HeaderFetchMode::Sample) {
    return FormatString("Retrieving %lu of %lu headers for %.300s", wanted, onServer, GroupName());
  }
  return FormatString("Retrieving %lu %s%s for %.300s", wanted,
                      mode_ == HeaderFetchMode::All ? "" : "new ",
                      wanted == 1 ? "header" : "headers", GroupName());
}

void NewArticlesTask::UseXhdrPasses() { pass_ = kFirstXhdrPass; }

std::string NewArticlesTask::CommandText() const {
  return FormatString("%s %lu-%lu", kPasses[pass_].command, stream_->Buffer().FirstRequested(),
                      last_);
}

TaskStream& NewArticlesTask::OpenPassStream() {
  stream_->BeginPass(pass_);
  return *stream_;
}

bool NewArticlesTask::NextPass() {
  if (pass_ == kOverviewPass || pass_ == kLastXhdrPass) return false;
  ++pass_;
  return true;
}

void NewArticlesTask::MergeGroup() { Merge(true); }

// Before the last XHDR pass has ended, no header is whole.
void NewArticlesTask::MergeUnfinishedGroup() {
  if (stream_) Merge(pass_ == kOverviewPass);
}

void NewArticlesTask::Merge(bool takeNew) {
  const HourGlass waiting;
  const auto stream = std::move(stream_);
  if (GroupName().empty()) return;  // The group has been deleted meanwhile.
  if (takeNew && pass_ != kOverviewPass) stream->Buffer().Finish();
  list_.List().MergeNewArticles(stream->Buffer(), takeNew);
}

}  // namespace nuvel
