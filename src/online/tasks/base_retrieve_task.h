#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/documents/document.h"
#include "online/tasks/task.h"

namespace nuvel {

class ArticleList;
class ArticleListView;
class TaskStream;

// A task that goes through articles of one group. The connection calls Attach and then Advance
// until that answers None. An item to fetch gets OpenItemStream and ItemDone, or else ItemMissing;
// a stored one gets WorkStoredPiece from idle time until that answers false, and then ItemDone.
class BaseRetrieveTask : public Task {
 public:
  enum class Item { None, Fetch, Stored };

  ~BaseRetrieveTask() override;

  // Opens the article list and returns the group's name.
  std::string Attach(TaskReporter& connection);
  Item Advance();
  // Of the item to fetch.
  uint32_t ArticleNumber() const { return articleNumber_; }
  bool HasPriority() const override { return priority_; }

  virtual TaskStream& OpenItemStream() = 0;
  virtual void ItemMissing() = 0;
  virtual void ItemDone() = 0;
  virtual int64_t LinesReceived() const = 0;
  virtual std::string ProgressText() const = 0;
  virtual bool WorkStoredPiece() = 0;

 protected:
  BaseRetrieveTask(DocMgr& docMgr, const DocId& list, bool needsConnection, bool priority,
                   std::string finishText);

  // Puts the article's index into `index`, unless the answer is None.
  virtual Item NextItem(int& index) = 0;
  // Keeps the current index in step with the list.
  virtual void ListChanged(ListUpdateHint hint, const UpdateArg& argument);

  // Held from construction on, but its files are open only after Attach.
  ArticleList& List() const;
  // After Attach.
  TaskReporter& Connection() const { return *connection_; }
  // -1 when the article has left the list.
  int CurrentIndex() const { return currentIndex_; }
  // Leaves the last status standing when the task ends.
  void SendFinishTextToTrace() { finishToTrace_ = true; }

 private:
  class ListView;

  std::unique_ptr<ArticleListView> view_;
  TaskReporter* connection_ = nullptr;
  int currentIndex_ = -1;
  uint32_t articleNumber_ = 0;
  bool priority_;
  bool finishToTrace_ = false;
  std::string finishText_;
};

}  // namespace nuvel
