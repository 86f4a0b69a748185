#include "online/tasks/task_mgr.h"

#include <algorithm>

#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "online/attachments/retrieve_files_task.h"
#include "online/net/debug_log.h"
#include "online/net/win_sock_session.h"
#include "online/tasks/new_articles_task.h"
#include "online/tasks/new_groups_task.h"
#include "online/tasks/post_article_task.h"
#include "online/tasks/retrieve_bodies_task.h"
#include "online/tasks/task_mgr_x.h"

namespace nuvel {

using enum ConnectionSlot;

std::unique_ptr<Document> TaskMgrIndexEntry::Create(DocMgr& docMgr, const DocId&) {
  return std::make_unique<TaskMgr>(docMgr, frontEnd_);
}

TaskMgr::TaskMgr(DocMgr& docMgr, OnlineFrontEnd& frontEnd)
    : docMgr_(docMgr), frontEnd_(frontEnd), password_(frontEnd) {
  if (GetIntSetting(SettingId::DebuggingFileLog)) RunGuarded(OpenDebugLog);
  RequestIdle();
}

TaskMgr::~TaskMgr() {
  shuttingDown_ = true;
  slots_ = {};
  connections_.clear();
  CloseDebugLog();
}

bool TaskMgr::GetNewGroups(bool complete, ExtinctGroupMode mode) {
  return CheckNewsServer() &&
         Queue(Back, std::make_unique<NewGroupsTask>(docMgr_, frontEnd_, complete, mode));
}

bool TaskMgr::GetNewHeaders(HeaderFetchMode mode, const SetN& groups) {
  return CheckNewsServer() && Queue(Back, std::make_unique<NewArticlesTask>(docMgr_, mode, groups));
}

// The headers that a dying task has received may ask for their bodies.
bool TaskMgr::RetrieveBodies(const DocId& list, const SetN& articles, bool priority) {
  return !shuttingDown_ && CheckNewsServer() &&
         Queue(SlotForBodies(priority),
               std::make_unique<RetrieveBodiesTask>(docMgr_, list, articles, priority));
}

ConnectionSlot TaskMgr::SlotForBodies(bool priority) const {
  const TaskMgrX* const background = ConnectionIn(Back);
  const bool overtakes = priority && GetIntSetting(SettingId::OnlineEnablePriorityTask) &&
                         background && background->IsBusyWithBackgroundWork();
  return overtakes ? Forg : Back;
}

bool TaskMgr::SaveAttachments(const DocId& list, bool needsServer, bool launch,
                              const Ptr<RetrieveFilesInfo>& files) {
  return (!needsServer || CheckNewsServer()) &&
         Queue(needsServer ? Back : Idle,
               std::make_unique<RetrieveFilesTask>(docMgr_, list, needsServer, launch, files));
}

bool TaskMgr::PostArticle(int record) {
  return CheckNewsServer() && Queue(Back, std::make_unique<PostArticleTask>(docMgr_, record));
}

bool TaskMgr::SendMail(int record) {
  return CheckMailServer() && Queue(Mail, std::make_unique<SendMailTask>(docMgr_, record));
}

void TaskMgr::SaveMarkedBinaries(ArticleList& list, const SetN& articles) {
  SaveOrLaunchBinaries(*this, list, articles, {.quiet = true});
}

SetN TaskMgr::FindSavedAttachments(ArticleList& list, const SetN& selection) {
  return nuvel::FindSavedAttachments(list, selection);
}

bool TaskMgr::Queue(ConnectionSlot slot, std::unique_ptr<Task> task) {
  GetConnection(slot).AddTask(std::move(task));
  return true;
}

TaskMgrX& TaskMgr::GetConnection(ConnectionSlot slot) {
  RequestIdle();
  auto session = slot == Idle ? nullptr : GetSession();
  if (!ConnectionIn(slot)) {
    connections_.push_back(std::make_unique<TaskMgrX>(slot, std::move(session), *this, password_));
    slots_[static_cast<int>(slot)] = connections_.back().get();
  }
  return *ConnectionIn(slot);
}

std::shared_ptr<WinSockSession> TaskMgr::GetSession() {
  if (auto session = session_.lock()) return session;
  const auto notice = frontEnd_.ShowConnectNotice();
  auto session = std::make_shared<WinSockSession>();
  session_ = session;
  return session;
}

bool TaskMgr::IsOnline() const {
  return ConnectionIn(Back) || ConnectionIn(Mail) || ConnectionIn(Forg);
}

int TaskMgr::TaskCount(bool includeOffline) const {
  int count = 0;
  for (const TaskMgrX* const connection : slots_) {
    if (connection && (includeOffline || connection->Slot() != Idle))
      count += connection->TaskCount();
  }
  return count;
}

void TaskMgr::SetOnline(bool online, bool noPrompt) {
  if (online) {
    if (CheckNewsServer()) GetConnection(Back).Connect();
  } else if (noPrompt || !HasTasks(false) ||
             Confirm(
                 SettingId::ConfirmStopTasks,
                 "Going offline will cancel all tasks.  Are you sure you want to go offline?")) {
    CloseConnections(false, noPrompt);
  }
}

bool TaskMgr::StopAllTasks() {
  if (HasTasks(true) && !Confirm(SettingId::ConfirmStopTasks, "Stop all online tasks?")) {
    return false;
  }
  CloseConnections(true, true);
  return true;
}

void TaskMgr::CloseConnections(bool tasksOnly, bool includeOffline) {
  for (const ConnectionSlot slot : {Back, Mail, Forg, Idle}) {
    if (ConnectionIn(slot) && (includeOffline || slot != Idle))
      ConnectionIn(slot)->Close(tasksOnly);
  }
  RequestIdle();
}

void TaskMgr::SettingsChanged(const SetN& changed) {
  if (AnyChanged(changed, {SettingId::ProfileSavePassword, SettingId::ProfilePassword})) {
    password_.Forget();
  }
  if (AnyChanged(changed, {SettingId::ProfileSavePassword, SettingId::ProfileUserName,
                           SettingId::ProfilePassword, SettingId::ServersNewsServer,
                           SettingId::ServersNNTPPort})) {
    password_.LiftRefusal();
  }
}

void TaskMgr::SetStatus(ConnectionSlot slot, std::string_view text, StatusKind kind) {
  std::erase(statusOrder_, slot);
  std::string_view shown = text;
  if (kind != StatusKind::Final) {
    statusOrder_.push_back(slot);
  } else if (!statusOrder_.empty()) {
    shown = ConnectionIn(statusOrder_.back())->StatusText();
  }
  frontEnd_.SetStatusMessage(
      shown, kind == StatusKind::Blocking ? StatusPaint::Now : StatusPaint::NextFrame);
  if (kind != StatusKind::Quiet) LogStatus(slot, text);
}

void TaskMgr::LogStatus(ConnectionSlot slot, std::string_view text) {
  if (text.empty()) return;
  if (IsDebugLogOpen()) WriteDebugLog(FormatWhole("%s %s", ProfileOf(slot).logName, text));
  UpdateViews(ListUpdateHint::TaskStatusHint, 0, text);
}

void TaskMgr::ReportTaskEnd(ConnectionSlot slot, const std::optional<TaskErrorText>& failure) {
  RequestIdle();
  mailbox_.Post([this, slot, failure] {
    if (failure) ShowOnlineError(slot, *failure);
    StartNextTask(slot);
  });
}

void TaskMgr::ShowError(const TaskErrorText& failure) {
  mailbox_.Post([failure] { ShowErrorBox(failure); });
}

void TaskMgr::StartNextTask(ConnectionSlot slot) {
  if (ConnectionIn(slot)) ConnectionIn(slot)->StartNextTask();
}

void TaskMgr::VacateSlot(TaskMgrX& connection) {
  const ConnectionSlot slot = connection.Slot();
  if (ConnectionIn(slot) != &connection) return;
  slots_[static_cast<int>(slot)] = nullptr;
  std::erase(statusOrder_, slot);
  RequestIdle();
}

void TaskMgr::ReportEnd(TaskMgrX& connection, const std::optional<TaskErrorText>& failure,
                        TaskQueue waiting) {
  const ConnectionSlot slot = connection.Slot();
  VacateSlot(connection);
  for (auto& task : waiting) Queue(slot, std::move(task));
  mailbox_.Post([this, ended = &connection, slot, failure] {
    std::erase_if(connections_, [ended](const auto& each) { return each.get() == ended; });
    if (failure) ShowOnlineError(slot, *failure);
  });
}

void TaskMgr::ShowOnlineError(ConnectionSlot slot, const TaskErrorText& failure) {
  SetStatus(slot, {}, StatusKind::Final);
  ShowErrorBox(failure);
}

void TaskMgr::ShowErrorBox(const TaskErrorText& failure) {
  MessageBoxFmt(MB_ICONEXCLAMATION, {},
                "Sorry!  An online error occurred.\r\n\r\nWhen: %.100s\r\n\r\nReason: %.300s",
                OnOneLine(failure.when), OnOneLine(failure.reason));
}

bool TaskMgr::IdleAction() {
  bool wantsMore = false;
  for (TaskMgrX* const connection : slots_) wantsMore |= connection && connection->IdleAction();
  const std::string status = TaskStatusText();
  if (std::exchange(shownTaskStatus_, status) != status) frontEnd_.SetTaskStatus(status);
  return wantsMore;
}

std::string TaskMgr::TaskStatusText() const {
  if (HasTasks(true)) return FormatString("Tasks: %d", TaskCount(true));
  return IsOnline() || ConnectionIn(Idle) ? "Online" : "Offline";
}

}  // namespace nuvel
