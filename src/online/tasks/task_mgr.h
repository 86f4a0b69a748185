#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ptr.h"
#include "core/documents/doc_mgr.h"
#include "online/tasks/connection_slot.h"
#include "online/tasks/task.h"
#include "platform/system/event_loop.h"
#include "store/store_services.h"

namespace nuvel {

class OnlineFrontEnd;
class RetrieveFilesInfo;
class TaskMgrX;
class WinSockSession;

// When the server is not set, these tell the user so.
bool CheckNewsServer();
bool CheckMailServer();

// The document through which all online work is done. It takes its own part in idle time and
// receives its connections' notices itself. Its views hear every logged line as TaskStatusHint.
class TaskMgr : public Document, public OnlineWork {
 public:
  TaskMgr(DocMgr& docMgr, OnlineFrontEnd& frontEnd);
  ~TaskMgr() override;

  // A request answers whether its task was queued.
  bool GetNewGroups(bool complete, ExtinctGroupMode mode);
  bool GetNewHeaders(HeaderFetchMode mode, const SetN& groups) override;
  bool RetrieveBodies(const DocId& list, const SetN& articles, bool priority) override;
  bool SaveAttachments(const DocId& list, bool needsServer, bool launch,
                       const Ptr<RetrieveFilesInfo>& files);
  // By the index of the out-box record.
  bool PostArticle(int record);
  bool SendMail(int record);

  void SaveMarkedBinaries(ArticleList& list, const SetN& articles) override;
  SetN FindSavedAttachments(ArticleList& list, const SetN& selection) override;

  bool IsOnline() const;
  bool HasTasks(bool includeOffline) const;
  void SetOnline(bool online, bool noPrompt);
  // False when the user changed their mind.
  bool StopAllTasks();
  void CloseConnections(bool tasksOnly, bool includeOffline);
  void SettingsChanged(const SetN& changed);

 private:
  DocMgr& docMgr_;
};

class TaskMgrIndexEntry : public DocIndexEntry {
 public:
  explicit TaskMgrIndexEntry(OnlineFrontEnd& frontEnd)
      : DocIndexEntry(DOC_TASKMGR), frontEnd_(frontEnd) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) override;

 private:
  OnlineFrontEnd& frontEnd_;
};

// Register the task manager's factory and open this first; the other factories are then given
// Get() as their OnlineWork.
class TaskMgrView : public View {
 public:
  explicit TaskMgrView(DocMgr& docMgr) : View(docMgr, TaskMgrDocId()) {}

  TaskMgr& Get() const { return static_cast<TaskMgr&>(*GetDocument()); }
};

}  // namespace nuvel
