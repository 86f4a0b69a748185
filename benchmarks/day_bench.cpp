// The program's memory over a day of the same work, against its memory after the first rounds.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/bench.h"
#include "benchmarks/offscreen_application.h"
#include "support/app/composer.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/engine/mail_server.h"
#include "support/engine/test_store.h"

namespace nuvel::bench {
namespace {

const std::vector<std::string> kGroups = {"day.a", "day.b", "day.c", "day.d", "day.e"};
constexpr int kArticles = 5'000;
constexpr int kNewArticles = 60;
// What comes of the first rounds, the program's own tables as they fill, is no growth.
constexpr int kFirstRounds = 5;
// The 95 rounds after the first reading feed 5,700 more articles into each group, which had been
// fed 5,300 by then.
constexpr int kRounds = 100;
constexpr double kLimit = 1.1;

void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("The day's work stopped at ") + what + ".");
}

// Holds the program and the two servers that it talks to. The work is driven through commands and
// key presses, and anything that does not go as expected throws, which ends the suite.
class Day {
 public:
  Day() : inn_(kGroups) {
    for (const std::string& group : kGroups) inn_.FeedThreads(group, kArticles);
    app_ = std::make_unique<TestApp>([&] {
      inn_.UseInSettings();
      mail_.UseInSettings();
    });
    AddGroups(NewsReaderApp::GetDocMgr(), kGroups, true);
    app_->Restart();
  }

  // New articles come, and the user gets them, reads in every group, and writes.
  void Round() {
    for (const std::string& group : kGroups) inn_.FeedThreads(group, kNewArticles);
    // A command that is refused fails the round as surely as tasks that do not finish.
    Require(app_->Command(CM_GETNEWHEADERSSUBSCRIBED) && app_->FinishTasks(), "the new headers");
    for (size_t group = 0; group < kGroups.size(); ++group) ReadGroup(group);
    // The answers come after ReadGroup has opened articles, so that there is one to answer.
    Write(CM_FOLLOWUP, MsgWinClient::kSendNow);
    Write(CM_REPLYVIAEMAIL, MsgWinClient::kSendNow);
    Write(CM_NEWARTICLE, MsgWinClient::kCancel);  // Untouched, so nothing asks.
    // Any text left on the desktop counts as a failure, so a message box cannot pass unnoticed.
    Require(app_->FinishTasks() && app_->desktop.Texts().empty(), "the sending");
  }

 private:
  // Going to the top first makes the row independent of where the last call stopped: for group 2,
  // two presses of Down lead to the third row.
  void ReadGroup(size_t group) {
    app_->Command(CM_FOCUSGROUPS);
    app_->Press(Qt::Key_Home, Qt::ControlModifier);
    for (size_t down = 0; down < group; ++down) app_->Press(Qt::Key_Down);
    app_->Press(Qt::Key_Return);
    app_->Press(Qt::Key_End, Qt::ControlModifier);
    app_->Press(Qt::Key_Return);  // Its body comes from the server.
    // The results of these two commands are not checked, so having no further unread article does
    // not stop the round.
    app_->Command(CM_VIEWNEXTUNREAD);
    app_->Command(CM_VIEWNEXTUNREAD);
    Require(app_->FinishTasks(), "reading");
  }

  void Write(int command, MsgWinClient::Control finish) {
    // ReadGroup may have left the focus elsewhere, and the command is meant for the article list.
    app_->Command(CM_FOCUSARTICLELIST);
    Require(app_->Command(command), "a compose window");
    Composer form(*app_);
    if (finish != MsgWinClient::kCancel) form.TypeBody("A line of the day.");
    form.Finish(finish);
  }

  InnServer inn_;
  MailServer mail_;
  // Declared last, so the program is destroyed first, while both servers still exist.
  std::unique_ptr<TestApp> app_;
};

void Run() {
  // Made before the day and destroyed after it, since the program's windows need an application
  // object.
  const OffscreenApplication application;
  Day day;
  for (int round = 0; round < kFirstRounds; ++round) day.Round();
  // The baseline is taken after five rounds, and the loop below goes on counting from there, so
  // the whole day has 100 rounds and not 105.
  const double heap = HeapMegabytes();
  const double resident = ResidentMegabytes();
  for (int round = kFirstRounds; round < kRounds; ++round) day.Round();
  char after[64];
  std::snprintf(after, sizeof after, "after %d rounds of a day's work, against after %d", kRounds,
                kFirstRounds);
  // The figures are taken here, while the program is still running. With the limit of 1.1, a heap
  // of 50 MB after the first rounds may hold 55 MB now.
  ReportMemoryRatio(std::string("Heap in use ") + after, HeapMegabytes(), heap, kLimit);
  ReportMemoryRatio(std::string("Resident memory ") + after, ResidentMegabytes(), resident, kLimit);
}

const Suite suite("day", Run);

}  // namespace
}  // namespace nuvel::bench
