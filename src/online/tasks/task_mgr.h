#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ptr.h"
#include "core/documents/doc_mgr.h"
#include "online/attachments/binaries.h"
#include "online/outbox/out_box.h"
#include "online/tasks/connection_slot.h"
#include "online/tasks/server_checks.h"
#include "online/tasks/server_password.h"
#include "online/tasks/task.h"
#include "platform/system/event_loop.h"
#include "store/store_services.h"

namespace nuvel {

class TaskMgrX;
class WinSockSession;

using TaskQueue = std::deque<std::unique_ptr<Task>>;

struct TaskErrorText {
  std::string when;
  std::string reason;
};

// The document through which all online work is done. It takes its own part in idle time and
// receives its connections' notices itself. Its views hear every logged line as TaskStatusHint.
class TaskMgr : public Document, public OnlineWork, public OutBoxTasks, public AttachmentTasks {
 public:
  TaskMgr(DocMgr& docMgr, OnlineFrontEnd& frontEnd);
  ~TaskMgr() override;

  // A request answers whether its task was queued.
  bool GetNewGroups(bool complete, ExtinctGroupMode mode);
  bool GetNewHeaders(HeaderFetchMode mode, const SetN& groups) override;
  bool RetrieveBodies(const DocId& list, const SetN& articles, bool priority) override;
  bool SaveAttachments(const DocId& list, bool needsServer, bool launch,
                       const Ptr<RetrieveFilesInfo>& files) override;
  // By the index of the out-box record.
  bool PostArticle(int record) override;
  bool SendMail(int record) override;

  void SaveMarkedBinaries(ArticleList& list, const SetN& articles) override;
  SetN FindSavedAttachments(ArticleList& list, const SetN& selection) override;

  bool IsOnline() const override;
  bool HasTasks(bool includeOffline) const { return TaskCount(includeOffline) > 0; }
  void SetOnline(bool online, bool noPrompt);
  // False when the user changed their mind.
  bool StopAllTasks();
  void CloseConnections(bool tasksOnly, bool includeOffline);
  void SettingsChanged(const SetN& changed);

  // For the connections. An error is shown, the next task started and a connection deleted from
  // the event loop, never under the handler that reports.
  void SetStatus(ConnectionSlot slot, std::string_view text, StatusKind kind);
  void LogStatus(ConnectionSlot slot, std::string_view text);
  void ReportTaskEnd(ConnectionSlot slot, const std::optional<TaskErrorText>& failure);
  // Of a task that goes on.
  void ShowError(const TaskErrorText& failure);
  // From now on a request for the slot gets a new connection.
  void VacateSlot(TaskMgrX& connection);
  void ReportEnd(TaskMgrX& connection, const std::optional<TaskErrorText>& failure,
                 TaskQueue waiting);

 private:
  TaskMgrX* ConnectionIn(ConnectionSlot slot) const { return slots_[static_cast<int>(slot)]; }
  int TaskCount(bool includeOffline) const;
  TaskMgrX& GetConnection(ConnectionSlot slot);
  std::shared_ptr<WinSockSession> GetSession();
  bool Queue(ConnectionSlot slot, std::unique_ptr<Task> task);
  ConnectionSlot SlotForBodies(bool priority) const;

  void StartNextTask(ConnectionSlot slot);
  void ShowOnlineError(ConnectionSlot slot, const TaskErrorText& failure);
  static void ShowErrorBox(const TaskErrorText& failure);
  bool IdleAction();
  std::string TaskStatusText() const;

  DocMgr& docMgr_;
  OnlineFrontEnd& frontEnd_;
  ServerPassword password_;
  std::weak_ptr<WinSockSession> session_;
  // Those in the slots, and those that have ended and wait to be deleted.
  std::vector<std::unique_ptr<TaskMgrX>> connections_;
  std::array<TaskMgrX*, kSlotCount> slots_ = {};
  // The slots with a live status, the most recently active last.
  std::vector<ConnectionSlot> statusOrder_;
  std::string shownTaskStatus_;
  bool shuttingDown_ = false;
  IdleHandler idleHandler_{[this] { return IdleAction(); }};
  Mailbox mailbox_;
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
// Get().
class TaskMgrView : public View {
 public:
  explicit TaskMgrView(DocMgr& docMgr) : View(docMgr, TaskMgrDocId()) {}

  TaskMgr& Get() const { return static_cast<TaskMgr&>(*GetDocument()); }
};

}  // namespace nuvel
