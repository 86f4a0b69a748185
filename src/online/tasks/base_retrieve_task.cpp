#include "online/tasks/base_retrieve_task.h"

#include "core/documents/list_mapper.h"
#include "store/articles/article_list_view.h"

namespace nuvel {

class BaseRetrieveTask::ListView : public ArticleListView {
 public:
  ListView(DocMgr& docMgr, const DocId& list, BaseRetrieveTask& task)
      : ArticleListView(docMgr, list, false), task_(task) {}

  void Update(ListUpdateHint hint, int, const UpdateArg& argument) override {
    task_.ListChanged(hint, argument);
  }

 private:
  BaseRetrieveTask& task_;
};

BaseRetrieveTask::BaseRetrieveTask(DocMgr& docMgr, const DocId& list, bool needsConnection,
                                   bool priority, std::string finishText)
    : Task(TaskKind::Retrieve, needsConnection),
      view_(std::make_unique<ListView>(docMgr, list, *this)),
      priority_(priority),
      finishText_(std::move(finishText)) {}

BaseRetrieveTask::~BaseRetrieveTask() = default;

ArticleList& BaseRetrieveTask::List() const { return view_->List(); }

std::string BaseRetrieveTask::Attach(TaskReporter& connection) {
  connection_ = &connection;
  view_->Open();
  return List().GroupName();
}

BaseRetrieveTask::Item BaseRetrieveTask::Advance() {
  Item item = NextItem(currentIndex_);
  if (item == Item::Fetch) {
    articleNumber_ = List().ArticleNumber(currentIndex_);
    if (articleNumber_ == 0) item = Item::None;
  }
  if (item != Item::None) return item;
  if (finishToTrace_) {
    connection_->Trace(finishText_);
  } else {
    connection_->SetStatus(finishText_, StatusKind::Final);
  }
  return item;
}

void BaseRetrieveTask::ListChanged(ListUpdateHint hint, const UpdateArg& argument) {
  if (hint == ListUpdateHint::Reindexed) currentIndex_ = argument.mapper->Map(currentIndex_);
}

}  // namespace nuvel
