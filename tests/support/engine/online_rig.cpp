/*
 * Runs the engine without windows and lets a test act while a dialog would be open. The Fetch
 * methods hand the task manager a request and run the event loop until it is done. Post and Mail
 * only store the message, so RunTasks must follow before the outcome can be checked.
 */
#include "support/engine/online_rig.h"

#include <stdexcept>
#include <utility>

#include "core/grammar/msg_fields.h"
#include "core/text/text_buf.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "store/store_documents.h"

namespace nuvel {
namespace {

// Limits a single wait; RunTasks may wait several times.
constexpr int kPatienceMs = 200'000;

// Empties the action before calling it, so an action that leads back here does not run twice, and
// may set a successor.
void RunOnce(std::function<void()>& action) {
  if (action) std::exchange(action, nullptr)();
}

// Refers to the front end's own action, so one set after the dialog appeared still runs. The front
// end must outlive it.
class ScriptedProgress : public Progress {
 public:
  explicit ScriptedProgress(std::function<void()>& action) : action_(action) {}

  // The action waits for the first report of progress; showing the dialog does not start it.
  void SetProgress(int64_t, int64_t) override { RunOnce(action_); }

 private:
  std::function<void()>& action_;
};

// The destination field also decides the kind of message: To makes it mail, Newsgroups a posting.
void SendNow(DocMgr& docMgr, FIELD destination, std::string_view value, std::string_view body) {
  MsgFields fields;
  fields.Set(destination, value);
  fields.Set(FIELD::Subject, "A subject");
  TextBuf text;
  text.Append(body);
  MsgView(docMgr, 0, 0).StoreMessage(destination == FIELD::To, StoreMode::SendNow, fields, text);
}

}  // namespace

void RecordingFrontEnd::SetStatusMessage(std::string_view text, StatusPaint paint) {
  statuses.emplace_back(text);
  if (paint == StatusPaint::Now) paintedAtOnce.emplace_back(text);
}

std::optional<std::string> RecordingFrontEnd::AskPassword() {
  ++passwordQuestions;
  // Runs before the password is read, so the action can still change the answer.
  RunOnce(whileInDialog);
  return password;
}

std::unique_ptr<OnlineFrontEnd::ConnectNotice> RecordingFrontEnd::ShowConnectNotice() {
  ++connectNotices;
  return std::make_unique<ConnectNotice>();
}

std::unique_ptr<Progress> RecordingFrontEnd::ShowGroupUpdateProgress() {
  return std::make_unique<ScriptedProgress>(whileInDialog);
}

// Keeps the key alone; the fields and the body are destroyed on return.
void RecordingFrontEnd::Open(uint32_t key, int, std::unique_ptr<MsgFields>,
                             std::unique_ptr<TextBuf>) {
  openMessages.insert(key);
}

void RecordingFrontEnd::OpenPartlyRead(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                                       std::unique_ptr<TextBuf> body) {
  Open(key, index, std::move(fields), std::move(body));
}

OnlineRig::OnlineRig() {
  SetStringSetting(SettingId::ProfileFullName, "Joe User");
  SetStringSetting(SettingId::ProfileEMailAddress, "joe@example.org");
  docMgr.Register(std::make_unique<TaskMgrIndexEntry>(frontEnd));
  // Tasks() reaches the task manager through the log, so the log must exist before the
  // registrations below.
  log.emplace(docMgr);
  RegisterStoreDocuments(docMgr, Tasks(), editor);
  docMgr.Register(std::make_unique<OutBoxIndexEntry>(Tasks(), frontEnd));
}

void OnlineRig::RunTasks() {
  do {
    if (!RunLoopUntil([this] { return !Tasks().HasTasks(true); }, kPatienceMs)) {
      throw std::runtime_error("The tasks do not end: " + frontEnd.statuses.back());
    }
    // Settling can leave new tasks behind, hence the second look at the end of the loop.
    Settle();
  } while (Tasks().HasTasks(true));
}

void OnlineRig::FetchGroupList() {
  Tasks().GetNewGroups(true, ExtinctGroupMode::Keep);
  RunTasks();
}

DocId OnlineRig::FetchHeaders(std::string_view group, HeaderFetchMode mode) {
  const GroupFileView groups(docMgr);
  // A group that is not in the group file makes value() throw, so it has to be listed first.
  Tasks().GetNewHeaders(mode, SetN::Of({groups.GetGroupFile().FindByName(group).value()}));
  RunTasks();
  return GroupListId(docMgr, group);
}

void OnlineRig::FetchAllBodies(const DocId& list) {
  const ArticleListView view(docMgr, list);
  SetN all;
  // Covers the articles listed now; later ones are not asked for.
  all.Fill(view.List().Count());
  view.List().RetrieveBodies(all, false);
  RunTasks();
}

void OnlineRig::Post(std::string_view newsgroups, std::string_view body) {
  SendNow(docMgr, FIELD::Newsgroups, newsgroups, body);
}

void OnlineRig::Mail(std::string_view to, std::string_view body) {
  SendNow(docMgr, FIELD::To, to, body);
}

}  // namespace nuvel
