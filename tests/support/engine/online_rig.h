#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "online/front_end.h"
#include "online/outbox/msg_view.h"
#include "online/tasks/task_mgr.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/settle.h"
#include "support/engine/test_store.h"

namespace nuvel {

// Stands in the place of the windows: notes what they would show, and answers as it is told.
class RecordingFrontEnd : public OnlineFrontEnd, public ComposeWindows {
 public:
  void SetStatusMessage(std::string_view text, StatusPaint paint) override;
  void SetTaskStatus(std::string_view text) override { taskStatus = text; }
  std::optional<std::string> AskPassword() override;
  std::unique_ptr<ConnectNotice> ShowConnectNotice() override;
  std::unique_ptr<Progress> ShowGroupUpdateProgress() override;

  void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
            std::unique_ptr<TextBuf> body) override;
  void OpenPartlyRead(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                      std::unique_ptr<TextBuf> body) override;
  bool IsOpen(uint32_t key) const override { return openMessages.contains(key); }

  // Every text of the status bar; never empty, as it starts blank.
  std::vector<std::string> statuses = {""};
  std::vector<std::string> paintedAtOnce;
  std::string taskStatus;
  // None cancels the dialog.
  std::optional<std::string> password;
  int passwordQuestions = 0;
  int connectNotices = 0;
  // What happens, once, while the password dialog or the progress dialog runs the event loop.
  std::function<void()> whileInDialog;
  std::set<uint32_t> openMessages;
};

// Notes the lines that the log window would get.
class RecordingLog : public TaskMgrView {
 public:
  using TaskMgrView::TaskMgrView;

  void Update(ListUpdateHint, int, const UpdateArg& line) override {
    lines.emplace_back(line.text);
  }

  std::vector<std::string> lines;
};

// The whole engine in a fresh working directory: the store, the out-box and the task manager. No
// server is set, and the user is "Joe User", joe@example.org. A FakeClock or a ScriptedNetwork must
// be made before it.
class OnlineRig {
 public:
  OnlineRig();

  TaskMgr& Tasks() const { return log->Get(); }
  // Runs the event loop until no task is left and every error has been shown. Throws when that
  // takes minutes.
  void RunTasks();

  // Each of these makes its request and runs the tasks.
  void FetchGroupList();
  // Returns the key of the group's article list.
  DocId FetchHeaders(std::string_view group, HeaderFetchMode mode = HeaderFetchMode::New);
  void FetchAllBodies(const DocId& list);

  // Each stores a message in the out-box with the order to send it now.
  void Post(std::string_view newsgroups, std::string_view body = "A line.\r\n");
  void Mail(std::string_view to, std::string_view body = "A line.\r\n");

  Workspace workspace;
  RecordingDesktop desktop;
  RecordingFrontEnd frontEnd;
  ScriptedPropsEditor editor;
  DocMgr docMgr;
  // Holds the task manager: resetting it ends that.
  std::optional<RecordingLog> log;
};

}  // namespace nuvel
