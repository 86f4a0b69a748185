/*
 * Does the work that the soak interrupts: it prepares a folder with settings, group list and
 * subscriptions, and runs one named job over and over in a started application. The jobs stand in
 * one table, from which both the list of names and the lookup are made. A job's random choices
 * come from the seed it is given, and its progress and shown messages go as single lines to a
 * descriptor that the parent process reads. PrepareSoakFolder must have succeeded on a folder
 * before a job runs there, since the fetching jobs work on the subscribed groups.
 */
#include "soak/soak_work.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <random>
#include <string_view>

#include "app/news_reader_app.h"
#include "core/base/xerror.h"
#include "core/grammar/msg_fields.h"
#include "core/settings/settings.h"
#include "core/text/text_buf.h"
#include "online/outbox/msg_view.h"
#include "online/tasks/task_mgr.h"
#include "soak/soak_news.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/app/test_app.h"

namespace nuvel {
namespace {

using Chance = std::mt19937_64;

// The out-box is kept about this long, so that deleted texts leave room to be used again.
constexpr int kOutBoxRecords = 40;
constexpr int kMaxStoresPerPass = 6;

DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }

SetN Subscribed() { return GroupFileView(Docs()).SubscribedGroups(); }

void FetchHeaders(TestApp& app, HeaderFetchMode mode) {
  NewsReaderApp::GetTaskMgr().GetNewHeaders(mode, Subscribed());
  app.FinishTasks();
}

void FetchNew(TestApp& app, Chance&) { FetchHeaders(app, HeaderFetchMode::New); }

// Every header again, merged with those that are stored.
void MergeAll(TestApp& app, Chance&) { FetchHeaders(app, HeaderFetchMode::All); }

// Asks for the bodies that each subscribed group lacks. The views are held in `lists` so that they
// stay open until FinishTasks has returned, and by pointer so that `view` stays valid while the
// vector grows.
void RetrieveMissingBodies(TestApp& app, Chance&) {
  const GroupFileView groups(Docs());
  std::vector<std::unique_ptr<ArticleListView>> lists;
  for (const int group : groups.SubscribedGroups()) {
    auto& view = *lists.emplace_back(
        std::make_unique<ArticleListView>(Docs(), groups.ArticleListDocId(group)));
    SetN missing;
    for (int index = 0; index < view.List().Count(); ++index) {
      if (!view.List().HasBody(index)) missing.Add(index);
    }
    if (!missing.IsEmpty()) view.List().RetrieveBodies(missing, false);
  }
  app.FinishTasks();
}

void RebuildGroupList(TestApp& app, Chance&) {
  NewsReaderApp::GetTaskMgr().GetNewGroups(true, ExtinctGroupMode::Keep);
  app.FinishTasks();
}

// Stores one message, a mail or a post with equal chance, in one of three modes. The random 64-bit
// serial determines subject and body, so a check can work out from the subject what the text must
// be.
void StoreMessage(Chance& chance) {
  static constexpr StoreMode kModes[] = {StoreMode::Hold, StoreMode::SendLater, StoreMode::SendNow};
  const uint64_t serial = chance();
  const bool mail = chance() % 2 == 0;
  MsgFields fields;
  fields.Set(mail ? FIELD::To : FIELD::Newsgroups, mail ? kMailRecipient : kPostedGroup);
  fields.Set(FIELD::Subject, SoakMessageSubject(serial));
  TextBuf body;
  body.Append(SoakMessageBody(serial));
  MsgView(Docs(), 0, 0).StoreMessage(mail, kModes[chance() % std::size(kModes)], fields, body);
}

void StoreMessages(TestApp& app, Chance& chance) {
  // Between 1 and 6 messages a pass.
  const int stores = 1 + static_cast<int>(chance() % kMaxStoresPerPass);
  for (int store = 0; store < stores; ++store) StoreMessage(chance);
  OutBoxView outBox(Docs());
  if (outBox.GetOutBox().Count() > kOutBoxRecords) {
    // Records 0 to 2 surely exist here, as the count is above 40.
    outBox.GetOutBox().DeleteRecords(SetN::Of({0, 1, 2}));
  }
  if (chance() % 4 == 0) outBox.SendQueued();
  app.FinishTasks();
}

struct SoakJob {
  std::string_view name;
  std::function<void(TestApp&, Chance&)> pass;
};

// The order is the one in which the rounds take the jobs. PrepareFor in the parent compares these
// names too, so a job renamed only here would no longer get its new articles or group.
const SoakJob kJobs[] = {
    {"fetch", FetchNew},           {"merge", MergeAll},       {"bodies", RetrieveMissingBodies},
    {"rebuild", RebuildGroupList}, {"outbox", StoreMessages},
};

// Writes the line and its end in one call, as the parent splits its input at line ends. If the
// write fails, _exit ends the process at once without running destructors.
void Report(int report, std::string_view line) {
  const std::string text = std::string(line) + "\n";
  if (write(report, text.data(), text.size()) < 0) _exit(1);
}

void ReportShown(int report, std::string text) {
  // A line break within the message would be read as the end of the report; "a\nb" is sent as
  // "shown a b".
  std::replace(text.begin(), text.end(), '\n', ' ');
  Report(report, "shown " + text);
}

// A failure that reaches a window is shown there, and the user goes on.
void RunPass(const SoakJob& job, TestApp& app, Chance& chance, int report) {
  // Only XError is caught; any other exception leaves the job and ends the endless passes.
  try {
    job.pass(app, chance);
  } catch (const XError& error) {
    ReportShown(report, error.what());
  }
}

// Looks up every name before subscribing, so a missing group leaves the subscriptions untouched.
// The group list must have been fetched already.
bool SubscribeSoakGroups() {
  const GroupFileView view(Docs());
  GroupFile& groups = view.GetGroupFile();
  SetN soakGroups;
  for (const std::string& name : SoakGroups()) {
    const std::optional<int> index = groups.FindByName(name);
    if (!index) return std::cerr << "The group list lacks " << name << "\n", false;
    soakGroups.Add(*index);
  }
  groups.Subscribe(soakGroups, true);
  return true;
}

}  // namespace

const std::vector<std::string>& SoakJobNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const SoakJob& job : kJobs) all.emplace_back(job.name);
    return all;
  }();
  return names;
}

int PrepareSoakFolder(const std::string& folder, int newsPort, int mailPort) {
  {
    // The inner block closes this workspace, with its settings flushed, before TestApp opens the
    // same folder.
    const Workspace workspace(folder);
    SetStringSetting(SettingId::ProfileFullName, "Sam Soak");
    SetStringSetting(SettingId::ProfileEMailAddress, "sam@example.org");
    SetStringSetting(SettingId::ServersNewsServer, "127.0.0.1");
    SetStringSetting(SettingId::ServersMailServer, "127.0.0.1");
    SetIntSetting(SettingId::ServersNNTPPort, newsPort);
    SetIntSetting(SettingId::ServersSMTPPort, mailPort);
    FlushSettings();
  }
  TestApp app(folder);
  Chance unused;
  RebuildGroupList(app, unused);
  if (!SubscribeSoakGroups()) return 1;
  return app.Exit() ? 0 : 1;
}

int RunSoakJob(const std::string& job, const std::string& folder, uint64_t seed, int report) {
  for (const SoakJob& candidate : kJobs) {
    if (candidate.name != job) continue;
    TestApp app(folder);
    Chance chance(seed);
    // Set before "ready", so that a message shown during the first pass is reported as well.
    app.desktop.whileShown = [&] { ReportShown(report, app.desktop.messages.back().text); };
    Report(report, "ready");
    RunPass(candidate, app, chance, report);
    Report(report, "done");
    // Later passes send no "done": the parent would take it for the first pass and overwrite the
    // time it measured.
    for (;;) RunPass(candidate, app, chance, report);
  }
  std::cerr << "No such job: " << job << "\n";
  return 1;
}

}  // namespace nuvel
