#pragma once

#include "core/documents/list_set.h"
#include "online/tasks/base_retrieve_task.h"

namespace nuvel {

class BodyTaskStream;

class RetrieveBodiesTask : public BaseRetrieveTask {
 public:
  RetrieveBodiesTask(DocMgr& docMgr, const DocId& list, const SetN& articles, bool priority);
  ~RetrieveBodiesTask() override;

  void Abort() override { DropUnfinishedBody(); }
  TaskStream& OpenItemStream() override;
  void ItemMissing() override;
  void ItemDone() override;
  int64_t LinesReceived() const override;
  std::string ProgressText() const override;
  bool WorkStoredPiece() override { return false; }

 private:
  Item NextItem(int& index) override;
  void DropUnfinishedBody();

  ListSet articles_;
  std::unique_ptr<BodyTaskStream> stream_;
  int done_ = 0;
  int total_;
};

}  // namespace nuvel
