#include "online/tasks/task_mgr_x.h"

#include <algorithm>
#include <utility>

#include "online/net/socket_trace.h"
#include "platform/system/desktop.h"

namespace nuvel {
namespace {

using enum ConnectionState;

bool HasLasted(int64_t milliseconds, SettingId seconds) {
  return milliseconds >= int64_t{GetIntSetting(seconds)} * 1000;
}

}  // namespace

class TaskMgrX::MySocket : public WinSocket {
 public:
  MySocket(std::shared_ptr<WinSockSession> session, TaskMgrX& connection)
      : WinSocket(std::move(session)), connection_(connection) {}

 private:
  void OperationDone(SocketOp operation) override {
    connection_.Handle([this, operation] { connection_.conversation_.OperationDone(operation); });
  }
  void TimedOut() override { Failed("Operation timed out."); }
  void Error(int code) override {
    Failed(FormatString("Error reported by winsock driver: %.400s", WinSockErrorText(code)));
  }
  void FileUnreadable(const std::string& errorText) override { Failed(errorText); }
  void OnClose() override { connection_.ConnectionClosed(); }
  void IdleTick() override { connection_.IdleTick(); }

  void Failed(const std::string& errorText) {
    connection_.Handle([&] { connection_.conversation_.OperationFailed(errorText); });
  }

  TaskMgrX& connection_;
};

TaskMgrX::TaskMgrX(ConnectionSlot slot, std::shared_ptr<WinSockSession> session, TaskMgr& owner,
                   ServerPassword& password)
    : slot_(slot),
      owner_(owner),
      socket_(session ? std::make_unique<MySocket>(std::move(session), *this) : nullptr),
      conversation_(*this, socket_.get(), password) {}

TaskMgrX::~TaskMgrX() = default;

bool TaskMgrX::IsBusyWithBackgroundWork() const {
  const auto hasPriority = [](const auto& task) { return task->HasPriority(); };
  return task_ && !hasPriority(task_) && std::none_of(queue_.begin(), queue_.end(), hasPriority);
}

void TaskMgrX::AddTask(std::unique_ptr<Task> task) {
  queue_.push_back(std::move(task));
  StartNextTask();
}

// A handler that is running looks at the queue itself when its task ends.
void TaskMgrX::StartNextTask() {
  if (handlerDepth_ == 0) Handle([this] { RunNextTask(); });
}

void TaskMgrX::RunNextTask() {
  if (!task_ && !queue_.empty() && !conversation_.IsHousekeeping()) {
    task_ = std::move(queue_.front());
    queue_.pop_front();
  }
  if (!task_) {
    if (IsIn(Disconnected)) Drop({std::nullopt, true});
  } else if (IsIn(Disconnected) && task_->NeedsConnection()) {
    conversation_.Connect();
  } else if (IsIn(Disconnected) || IsIn(Idle)) {
    conversation_.Start(*task_);
  }
}

void TaskMgrX::Connect() {
  if (IsIn(Disconnected)) Handle([this] { conversation_.Connect(); });
}

void TaskMgrX::Close(bool tasksOnly) {
  Handle([this, tasksOnly] {
    if (IsIn(Idle) && !task_) {
      queue_.clear();
      if (!tasksOnly) conversation_.Quit();
    } else {
      SetStatus({}, StatusKind::Final);
      Drop({std::nullopt, false});
    }
  });
}

bool TaskMgrX::IdleAction() {
  if (handlerDepth_ > 0 || !IsIn(SavingBodyAsFile)) return false;
  Handle([this] { conversation_.WorkStoredPiece(); });
  return true;
}

void TaskMgrX::IdleTick() {
  if (handlerDepth_ > 0 || !IsIn(Idle)) return;
  Handle([this] {
    const SlotProfile& profile = ProfileOf(slot_);
    if (TaskCount() > 0) {
      RunNextTask();
    } else if (GetIntSetting(profile.autoDisconnect) &&
               HasLasted(conversation_.MsWithoutActivity(), profile.noActivityTimeout)) {
      conversation_.Quit();
    } else if (GetIntSetting(SettingId::OnlineSendKeepAliveMsgs) &&
               HasLasted(conversation_.MsOfSilence(), SettingId::OnlineKeepAlivePeriod)) {
      conversation_.SendKeepAlive();
    }
  });
}

void TaskMgrX::ConnectionClosed() {
  Handle([this] {
    Trace("Connection closed by remote host.");
    DropQuietly();
  });
}

bool TaskMgrX::Receive(std::string_view data) {
  bool wantsMore = false;
  Handle([&] { wantsMore = conversation_.Receive(data); });
  return wantsMore;
}

void TaskMgrX::Handle(const std::function<void()>& handler) {
  if (ending_) return;
  ++handlerDepth_;
  try {
    handler();
  } catch (const std::exception& error) {
    HandlerFailed(error.what());
  }
  if (ending_ && handlerDepth_ == 1) {
    WindUp();
  } else if (ending_) {
    owner_.VacateSlot(*this);
  }
  --handlerDepth_;
}

// The server is not at fault. But the rest of a reply that nobody reads would be taken for the
// answer to the next command, so in the middle of one the waiting tasks get a new connection.
void TaskMgrX::HandlerFailed(const std::string& reason) {
  if (conversation_.IsBetweenExchanges()) return FailTask(reason);
  Drop({TaskErrorText{statusText_, reason}, conversation_.State() > Idle});
}

void TaskMgrX::FinishTask() {
  task_.reset();
  conversation_.Rest();
  owner_.ReportTaskEnd(slot_, std::nullopt);
}

void TaskMgrX::FailTask(const std::string& reason) {
  const TaskErrorText failure = {statusText_, reason};
  AbortTask();
  conversation_.Rest();
  owner_.ReportTaskEnd(slot_, failure);
}

void TaskMgrX::ShowError(const std::string& reason) { owner_.ShowError({statusText_, reason}); }

void TaskMgrX::FailConnection(const std::string& reason) {
  Drop({TaskErrorText{statusText_, reason}, !task_});
}

void TaskMgrX::DropQuietly() {
  SetStatus({}, StatusKind::Final);
  Drop({std::nullopt, !task_});
}

// Returns what went wrong with that.
std::optional<TaskErrorText> TaskMgrX::AbortTask() {
  try {
    if (const auto task = std::move(task_)) task->Abort();
    return std::nullopt;
  } catch (const std::exception& error) {
    return TaskErrorText{"Stopping a task.", error.what()};
  }
}

void TaskMgrX::Drop(Ending ending) {
  conversation_.End();
  if (!ending_) ending_ = std::move(ending);
}

// Aborting can queue more work here, which then shares the fate of the rest of the queue.
void TaskMgrX::WindUp() {
  const std::optional<TaskErrorText> abortFailure = AbortTask();
  if (!ending_->passesTasksOn) queue_.clear();
  owner_.ReportEnd(*this, ending_->failure ? ending_->failure : abortFailure,
                   std::exchange(queue_, {}));
}

void TaskMgrX::SetStatus(std::string_view text, StatusKind kind) {
  if (ending_) return;
  statusText_ = text;
  owner_.SetStatus(slot_, text, kind);
}

void TaskMgrX::Trace(std::string_view text) {
  if (GetIntSetting(SettingId::DebuggingTraceLog)) DiagnosticTrace("taskmgr", text);
  owner_.LogStatus(slot_, text);
}

}  // namespace nuvel
