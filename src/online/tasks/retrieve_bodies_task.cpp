#include "online/tasks/retrieve_bodies_task.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "online/tasks/task_stream.h"
#include "store/articles/article_list.h"
#include "store/articles/body_writer.h"

namespace nuvel {

class BodyTaskStream : public TaskStream {
 public:
  explicit BodyTaskStream(std::unique_ptr<BodyWriter> writer) : writer_(std::move(writer)) {}

  BodyWriter* Writer() const { return writer_.get(); }
  std::unique_ptr<BodyWriter> TakeWriter() { return std::move(writer_); }

 private:
  void Line(std::string_view text, bool complete) override {
    if (!writer_) return;
    writer_->Write(text);
    if (complete) writer_->Write(kCrLf);
  }

  // None for an article that left the list while it was being asked for.
  std::unique_ptr<BodyWriter> writer_;
};

RetrieveBodiesTask::RetrieveBodiesTask(DocMgr& docMgr, const DocId& list, const SetN& articles,
                                       bool priority)
    : BaseRetrieveTask(docMgr, list, true, priority, "Finished retrieving bodies."),
      articles_(docMgr, list, articles),
      total_(articles.Count()) {}

RetrieveBodiesTask::~RetrieveBodiesTask() {
  DropUnfinishedBody();
  List().RemoveRetrieving(articles_);
}

BaseRetrieveTask::Item RetrieveBodiesTask::NextItem(int& index) {
  ++done_;
  index = articles_.Next();
  return index < 0 ? Item::None : Item::Fetch;
}

std::string RetrieveBodiesTask::ProgressText() const {
  return FormatString("Retrieving %s body %lu of %lu.", List().GroupName(), done_, total_);
}

TaskStream& RetrieveBodiesTask::OpenItemStream() {
  stream_ = std::make_unique<BodyTaskStream>(List().BeginBodyWrite(CurrentIndex()));
  return *stream_;
}

void RetrieveBodiesTask::ItemDone() {
  List().EndBodyWrite(CurrentIndex(), stream_->Writer());
  stream_.reset();
}

void RetrieveBodiesTask::ItemMissing() { List().EndBodyWrite(CurrentIndex(), nullptr); }

int64_t RetrieveBodiesTask::LinesReceived() const { return stream_ ? stream_->LineCount() : 0; }

void RetrieveBodiesTask::DropUnfinishedBody() {
  if (!stream_) return;
  List().AbortBodyWrite(CurrentIndex(), stream_->TakeWriter());
  stream_.reset();
}

}  // namespace nuvel
