/*
 * The check opens a working folder with the program's own classes and compares what the store
 * holds with what the servers were given. CheckSoakFolder starts a TestApp on the folder, and
 * CheckStore walks through the group list, the out-box and the articles, then optionally fetches
 * and checks the articles again. Expected texts are not stored anywhere: they are computed anew
 * from group and number, or from the serial in a subject. Faults gather in one Findings object, so
 * one fault does not hide the next. WriteServerState and ReadServerState carry the servers' side
 * of the comparison through a file.
 */
#include "soak/soak_check.h"

#include <fstream>
#include <set>
#include <sstream>

#include "app/news_reader_app.h"
#include "core/files/stream_file.h"
#include "core/grammar/msg_fields.h"
#include "online/outbox/msg_view.h"
#include "online/tasks/task_mgr.h"
#include "soak/soak_news.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/app/test_app.h"
#include "support/engine/block_audit.h"

namespace nuvel {
namespace {

DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }

class Findings {
 public:
  // The parts are streamed one after another into one line, so whatever has an output operator can
  // be passed, a BlockAudit included.
  template <typename... Parts>
  void Add(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    faults_.push_back(text.str());
  }
  // The messages are cleared once noted, so that each is reported only under the phase in which it
  // appeared.
  void AddMessages(RecordingDesktop& desktop, std::string_view when) {
    for (const std::string& text : desktop.Texts()) Add(when, " showed \"", text, "\"");
    desktop.messages.clear();
  }
  std::vector<std::string> Take() { return std::move(faults_); }

 private:
  std::vector<std::string> faults_;
};

// Names must be present and unique, the soak groups must still be subscribed, and the article
// blocks of each group that has articles must pass the audit.
void CheckGroupList(Findings& findings) {
  const GroupFileView view(Docs());
  const GroupFile& groups = view.GetGroupFile();
  std::set<std::string> names;
  for (int index = 0; index < groups.Count(); ++index) {
    const std::string name(groups.ReadItem(index).name);
    if (name.empty()) findings.Add("group ", index, " has lost its name");
    if (!names.insert(name).second) findings.Add("group ", name, " is listed twice");
  }
  for (const std::string& name : SoakGroups()) {
    const std::optional<int> index = groups.FindByName(name);
    if (!index || !groups.IsSubscribed(*index)) findings.Add(name, " is no longer subscribed");
  }
  groups.ForEachRecord([&](const GroupRec& record, int index) {
    // A group without articles has nothing to audit and is passed over.
    if (ArticleList::HasNoArticles(record.id)) return;
    const BlockAudit audit = AuditArticleBlocks(record.id);
    if (!audit.IsSound()) findings.Add(groups.ReadItem(index).name, ": ", audit);
  });
}

std::string StoredText(const ArticleList& list, int index) {
  const std::unique_ptr<IStreamFile> stream = list.OpenBodyStream(index);
  // Only the part from the stream's current position to its end is read, as the stream need not
  // open at zero. Without a stream the text is empty, which IsWhole rejects because it finds no
  // end of the header.
  return stream ? stream->Read(stream->Length() - stream->Position()) : std::string();
}

// The server adds header lines of its own, but keeps those that were fed.
bool IsWhole(const std::string& text, const std::string& group, uint32_t number) {
  const NewsArticle fed = SoakArticle(group, number);
  const size_t headerEnd = text.find("\r\n\r\n");
  // The two extra bytes keep the line end of the last header line, so that the search below, which
  // demands "\r\n" after the value, can match that line too.
  const std::string_view header = std::string_view(text).substr(0, headerEnd + 2);
  const auto has = [&](std::string_view name, const std::string& value) {
    // Demanding the line end compares the whole value: "Subject: Thread 1" does not match a header
    // that says "Thread 12".
    return header.find(std::string(name) + ": " + value + "\r\n") != std::string::npos;
  };
  // The end of the header is tested first, since the offset of the body means nothing without it.
  // The body must match to the last byte. Of the path only the tail is compared, because a news
  // server puts its own name in front.
  return headerEnd != std::string::npos &&
         text.substr(headerEnd + 4) == SoakArticleBody(group, number) && has("From", fed.from) &&
         has("Newsgroups", fed.group) && has("Subject", fed.subject) &&
         has("Message-ID", fed.messageId) &&
         header.find("!feeder.example.org!not-for-mail\r\n") != std::string::npos;
}

// An article is compared with what the generator makes for the same group and number. A header
// without a body is no fault, but a body that is there must be whole.
void CheckArticle(const ArticleList& list, int index, uint32_t fed, Findings& findings) {
  const std::string group = list.GroupName();
  const uint32_t number = list.ArticleNumber(index);
  const std::string id = SoakMessageId(group, number);
  // Numbers run from 1 to the count fed. Beyond that nothing was fed that the article could be
  // compared with, so the other checks are left out.
  if (number < 1 || number > fed) return findings.Add(group, " holds number ", number);
  const ArticleItem item = list.GetItem(index);
  if (item.messageId != id) findings.Add(group, " ", number, " has the header of ", item.messageId);
  // No task runs yet, so none can be retrieving it.
  if (item.bodyState == BodyState::Retrieving) findings.Add(group, " ", number, " is retrieving");
  if (list.HasBody(index) && !IsWhole(StoredText(list, index), group, number)) {
    findings.Add(group, " ", number, " has a text that is not its own");
  }
}

// With `complete`, every article that the server holds must be there.
void CheckArticles(const std::string& group, uint32_t fed, bool complete, Findings& findings) {
  const GroupFileView groups(Docs());
  const ArticleListView view(Docs(),
                             groups.ArticleListDocId(*groups.GetGroupFile().FindByName(group)));
  std::set<uint32_t> numbers;
  for (int index = 0; index < view.List().Count(); ++index) {
    CheckArticle(view.List(), index, fed, findings);
    const uint32_t number = view.List().ArticleNumber(index);
    if (!numbers.insert(number).second) findings.Add(group, " holds ", number, " twice");
  }
  // The set counts distinct numbers, so a duplicate cannot cover a gap: 1, 2, 2 with three
  // articles fed gives 2 and is reported.
  if (complete && numbers.size() != fed) {
    findings.Add(group, " holds ", numbers.size(), " articles of ", fed, " after a fetch");
  }
}

// A message marked sent must have arrived. The reverse, one that arrived but is not marked, is let
// pass, since a kill can fall between the two.
void CheckOutBox(const std::set<std::string>& arrived, Findings& findings) {
  const OutBoxView view(Docs());
  OutBox& outBox = view.GetOutBox();
  std::vector<uint32_t> keys;
  for (int index = 0; index < outBox.Count(); ++index) {
    MsgFields fields;
    std::ostringstream body;
    // The keys are collected on the way because the audit at the end needs those of all messages
    // to judge the out-box's blocks.
    keys.push_back(outBox.ReadMessage(index, fields, &body));
    const std::string subject = fields.Value(FIELD::Subject);
    const OutBoxStatus status = outBox.ReadItem(index).status;
    if (status == OutBoxStatus::Sent && !arrived.contains(subject)) {
      findings.Add("out-box message ", index, " is marked sent, but never arrived");
    }
    // This runs before the fetch, so a message in this state was left there by the kill.
    if (status == OutBoxStatus::Sending) findings.Add("out-box message ", index, " is sending");
    uint64_t serial = 0;
    // The serial in the subject is the seed of the body, so a subject that cannot be read leaves
    // no body to compare with.
    if (!ReadSoakSerial(fields.Value(FIELD::Subject), serial)) {
      findings.Add("out-box message ", index, " has the subject \"", fields.Value(FIELD::Subject),
                   "\"");
    } else if (body.str() != SoakMessageBody(serial)) {
      findings.Add("out-box message ", index, " has a body that is not its own");
    }
  }
  const BlockAudit audit = AuditOutBoxBlocks(keys);
  if (!audit.IsSound()) findings.Add("out-box: ", audit);
}

void FetchSoakGroups(TestApp& app, Findings& findings) {
  const GroupFileView groups(Docs());
  SetN soakGroups;
  for (const std::string& name : SoakGroups()) {
    soakGroups.Add(*groups.GetGroupFile().FindByName(name));
  }
  NewsReaderApp::GetTaskMgr().GetNewHeaders(HeaderFetchMode::New, soakGroups);
  // The messages are gathered even when the tasks do not finish, as they may tell why.
  if (!app.FinishTasks()) findings.Add("the further fetch does not end");
  findings.AddMessages(app.desktop, "the further fetch");
}

// The order matters. The store is first judged as the start after the kill left it, when articles
// may still be missing. Only after a fetch must every article be there, and the second pass also
// shows whether the fetch itself did damage.
void CheckStore(TestApp& app, const ServerState& servers, bool fetch, Findings& findings) {
  const auto& fed = servers.fed;
  findings.AddMessages(app.desktop, "the start");
  CheckGroupList(findings);
  CheckOutBox(servers.arrived, findings);
  for (const auto& [group, count] : fed) CheckArticles(group, count, false, findings);
  if (!fetch) return;
  FetchSoakGroups(app, findings);
  for (const auto& [group, count] : fed) CheckArticles(group, count, true, findings);
}

}  // namespace

// Each fact takes one line, such as "fed 12 soak.alpha" or "arrived Soak message 7". The free text
// comes last, so that it may contain spaces.
void WriteServerState(const std::string& path, const ServerState& state) {
  std::ofstream file(path);
  for (const auto& [group, count] : state.fed) file << "fed " << count << " " << group << "\n";
  for (const std::string& subject : state.arrived) file << "arrived " << subject << "\n";
}

ServerState ReadServerState(const std::string& path) {
  ServerState state;
  std::ifstream file(path);
  // The first word selects the kind and the rest of the line is kept whole, spaces included. A
  // file that cannot be opened ends the loop at once and gives an empty state.
  for (std::string kind, rest; file >> kind && std::getline(file >> std::ws, rest);) {
    if (kind == "arrived") state.arrived.insert(rest);
    if (kind == "fed") {
      // The split is at the first space: "12 soak.alpha" becomes the count 12 for the group
      // soak.alpha.
      const size_t space = rest.find(' ');
      state.fed[rest.substr(space + 1)] = static_cast<uint32_t>(std::stoul(rest.substr(0, space)));
    }
  }
  return state;
}

std::vector<std::string> CheckSoakFolder(const std::string& folder, const ServerState& servers,
                                         bool fetch) {
  // The findings live outside the try block, so that those made before an exception are returned
  // together with it.
  Findings findings;
  try {
    TestApp app(folder);
    CheckStore(app, servers, fetch, findings);
    findings.AddMessages(app.desktop, "the check");
    // A program that does not end counts as a fault as well, even if its data is sound.
    if (!app.Exit()) findings.Add("the program refuses to end");
  } catch (const std::exception& error) {
    findings.Add("raised: ", error.what());
  }
  return findings.Take();
}

}  // namespace nuvel
