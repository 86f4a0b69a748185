#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/net/win_sock_receiver.h"
#include "online/tasks/connection_slot.h"
#include "online/tasks/conversation.h"
#include "online/tasks/task.h"
#include "online/tasks/task_mgr.h"

namespace nuvel {

// One connection: its queue of tasks, its socket and the conversation on it.
//
// Every event passes through Handle. A handler may run the event loop, and the connection may be
// dropped meanwhile; so dropping only closes the socket, and the tasks are let go and the owner is
// told when the outermost handler has returned.
class TaskMgrX final : public TaskReporter, public WinSockReceiver {
 public:
  // Without a session it has no socket, and works on what is stored.
  TaskMgrX(ConnectionSlot slot, std::shared_ptr<WinSockSession> session, TaskMgr& owner,
           ServerPassword& password);
  ~TaskMgrX() override;

  ConnectionSlot Slot() const { return slot_; }
  const std::string& StatusText() const { return statusText_; }
  int TaskCount() const { return static_cast<int>(queue_.size()) + (task_ ? 1 : 0); }
  // Whether a body that the user asks for now would wait for work that nobody is waiting for.
  bool IsBusyWithBackgroundWork() const;

  void AddTask(std::unique_ptr<Task> task);
  void StartNextTask();
  void Connect();
  void Close(bool tasksOnly);
  // True when it wants more idle time.
  bool IdleAction();

  // For the conversation and the tasks.
  void Handle(const std::function<void()>& handler);
  Task& CurrentTask() const { return *task_; }
  void RunNextTask();
  void FinishTask();
  void FailTask(const std::string& reason);
  void ShowError(const std::string& reason) override;
  void FailConnection(const std::string& reason);
  void DropQuietly();
  void SetStatus(std::string_view text, StatusKind kind) override;
  void Trace(std::string_view text) override;
  bool Receive(std::string_view data) override;

 private:
  class MySocket;
  struct Ending {
    std::optional<TaskErrorText> failure;
    // Tasks that had no part in the end go to the slot's next connection.
    bool passesTasksOn;
  };

  bool IsIn(ConnectionState state) const { return conversation_.State() == state; }
  void IdleTick();
  void ConnectionClosed();
  void HandlerFailed(const std::string& reason);
  std::optional<TaskErrorText> AbortTask();
  void Drop(Ending ending);
  void WindUp();

  ConnectionSlot slot_;
  TaskMgr& owner_;
  std::string statusText_;
  int handlerDepth_ = 0;
  std::optional<Ending> ending_;
  TaskQueue queue_;
  std::unique_ptr<Task> task_;
  std::unique_ptr<WinSocket> socket_;
  Conversation conversation_;
};

}  // namespace nuvel
