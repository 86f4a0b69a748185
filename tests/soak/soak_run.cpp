/*
 * Runs the soak: it starts a news and a mail server, has a child process prepare a working folder,
 * then spawns workers on it and kills them at random moments, with a check of the store by yet
 * another child after each kill. Soak holds the servers, the disk, the random numbers and the
 * counters; Child wraps one process and the pipe on which a worker reports. Each round feeds the
 * servers, may fill the disk, kills the worker and checks, in that order. The first failure ends
 * the run and leaves a copy of the store beside the logs.
 */
#include "soak/soak_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "soak/soak_check.h"
#include "soak/soak_disk.h"
#include "soak/soak_news.h"
#include "soak/soak_work.h"
#include "support/engine/inn_server.h"
#include "support/engine/mail_server.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// The range for a job's first kill, before any pass of it has been timed.
constexpr Milliseconds kFirstWindow{1500};
constexpr Milliseconds kReadyPatience{120'000};
constexpr int64_t kMostRoomOnFullDisk = int64_t{64} * 1024;
constexpr size_t kTailLines = 24;

Milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<Milliseconds>(Clock::now() - start);
}

// The groups that the news server starts with: the soak's own first, then the posted one, then the
// fillers. A count of 2 adds soak.filler.0 and soak.filler.1.
std::vector<std::string> FillerGroups(int count) {
  std::vector<std::string> names = SoakGroups();
  names.emplace_back(kPostedGroup);
  for (int filler = 0; filler < count; ++filler) {
    names.push_back("soak.filler." + std::to_string(filler));
  }
  return names;
}

std::string SubjectOf(const std::string& text) {
  constexpr std::string_view kField = "\r\nSubject: ";
  // The line break put in front lets a Subject on the very first line match as well. Where no line
  // break follows the subject, the length passed to substr becomes huge and the rest of the text
  // is taken.
  const std::string lines = "\r\n" + text;
  const size_t field = lines.find(kField);
  if (field == std::string::npos) return {};
  const size_t start = field + kField.size();
  return lines.substr(start, lines.find("\r\n", start) - start);
}

// A program of the soak's own, with its standard error in `log` and, when asked, its descriptor 3
// on a pipe to this process.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::string& log, bool reports) {
    int ends[2] = {-1, -1};
    // Close-on-exec keeps both ends out of other programs; the child gets the write end only
    // through the dup2 onto descriptor 3.
    if (reports && pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("No pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (reports) posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end: while it is open, read would not see the end of the pipe
    // when the child dies, and NextReport would wait until its deadline.
    if (reports) close(ends[1]), report_ = ends[0];
    if (error != 0) throw std::runtime_error("Cannot start " + arguments[0]);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) Kill();
    if (report_ >= 0) close(report_);
  }

  // The next line of its reports, unless it ends or `deadline` passes first.
  std::optional<std::string> NextReport(Clock::time_point deadline) {
    for (;;) {
      // Lines already received are handed out first, even past the deadline. One read can bring
      // several lines or part of one, so the remainder stays in reports_ for the next call.
      if (const size_t end = reports_.find('\n'); end != std::string::npos) {
        std::string line = reports_.substr(0, end);
        reports_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
      pollfd watch{report_, POLLIN, 0};
      // The check for zero or less comes before poll, as a negative timeout would make poll wait
      // without limit.
      if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0) return {};
      char bytes[256];
      const ssize_t got = read(report_, bytes, sizeof bytes);
      if (got <= 0) return {};
      reports_.append(bytes, static_cast<size_t>(got));
    }
  }
  // The exit code, or -1 when it ended by a signal.
  int Wait() {
    int status = 0;
    // Setting pid_ to -1 keeps the destructor from signalling a process that has been reaped.
    waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // True when the kill found it running.
  bool Kill() {
    // Call this only while pid_ is positive, so not after Wait or an earlier Kill: kill with -1
    // would signal every process that this user may signal.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(std::exchange(pid_, -1), &status, 0);
    // A child that had already ended remains a zombie until waitpid, so kill succeeds on it too;
    // only the status tells who ended it.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1;
  std::string reports_;
};

// The end of a log, or where a sanitizer began its report.
std::string Tail(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // With 100 lines the tail starts at index 76. An "ERROR: " at index 40 moves the start there and
  // shows 40 to 63; one at index 90 changes nothing.
  size_t first = lines.size() > kTailLines ? lines.size() - kTailLines : 0;
  for (size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].find("ERROR: ") != std::string::npos) first = std::min(first, at);
  }
  std::string tail;
  for (size_t at = first; at < lines.size() && at < first + kTailLines; ++at) {
    tail += "  | " + lines[at] + "\n";
  }
  return tail;
}

struct WorkerReports {
  // Empty when the kill came before the worker's "done".
  std::optional<Milliseconds> firstPass;
  std::string shown;  // The last message box.
};

void Note(const std::string& round, Milliseconds killedAt, Milliseconds window,
          const WorkerReports& reports) {
  std::cout << round << ": killed at " << killedAt.count() << " ms of " << window.count() << ", ";
  if (reports.firstPass) {
    std::cout << "after its first pass of " << reports.firstPass->count() << " ms";
  } else {
    std::cout << "in its first pass";
  }
  std::cout << (reports.shown.empty() ? "" : "; it showed: " + reports.shown) << std::endl;
}

// A pass that was cut short may take longer than the last one did, and so may the next.
Milliseconds NextWindow(Milliseconds window, const WorkerReports& reports, Milliseconds killedAt) {
  // Without a finished pass the range grows by a quarter: 1500 ms becomes 1875 ms, or more if the
  // kill came later than the window. Repeated cuts thus widen it until a pass can finish.
  return reports.firstPass ? *reports.firstPass : std::max(window, killedAt) * 5 / 4;
}

class Soak {
 public:
  Soak(const SoakPlan& plan, std::string program)
      : plan_(plan),
        program_(std::move(program)),
        chance_(plan.seed),
        disk_(SoakDisk::Make()),
        logs_(fs::temp_directory_path() / ("nuvel-soak-logs-" + std::to_string(getpid()))),
        news_(FillerGroups(plan.fillerGroups)) {
    fs::create_directories(logs_);
  }

  // Articles are fed before the preparation, and the store is checked once before the first kill,
  // so a fault that needs no kill shows up there.
  int Run() {
    std::cout << "Soak on " << disk_->Describe() << ", seed " << plan_.seed << std::endl;
    Feed();
    if (Spawn({"prepare", Folder(), std::to_string(news_.Port()), std::to_string(mail_.Port())})
            .Wait() != 0) {
      Fail("the preparation failed", "prepare");
      return 1;
    }
    if (!Check(true)) return 1;
    for (int round = 0; round < plan_.kills; ++round) {
      if (!RunRound(round)) return 1;
    }
    Summarise();
    return 0;
  }

 private:
  const std::string& Folder() const { return disk_->Folder(); }
  std::string Log(const std::string& name) const { return logs_ / (name + ".log"); }

  // The first argument is both the role of the program and the name of its log. The log is
  // truncated at each start, so Tail shows the latest run of that role.
  Child Spawn(std::vector<std::string> arguments, bool reports = false) {
    const std::string name = arguments[0];
    arguments.insert(arguments.begin(), program_);
    return {arguments, Log(name), reports};
  }

  // Numbers continue in each group from the last one fed: with a batch of 100, the first call
  // makes 1 to 100 and the second 101 to 200. The check is given the same counters through
  // ServersNow.
  void Feed() {
    std::vector<NewsArticle> articles;
    for (const std::string& group : SoakGroups()) {
      for (uint32_t n = 1; n <= plan_.batch; ++n)
        articles.push_back(SoakArticle(group, ++fed_[group]));
    }
    news_.Feed(articles);
  }

  // Gives the job something new to do on the server, before the disk is filled and the worker
  // started. The out-box job makes its own messages. The names must match those in kJobs.
  void PrepareFor(const std::string& job, int round) {
    if (job == "rebuild") news_.AddGroups({"soak.added." + std::to_string(round)});
    if (job == "fetch" || job == "bodies" || job == "merge") Feed();
  }

  bool RunRound(int round) {
    const std::string& job = SoakJobNames()[round % SoakJobNames().size()];
    // With five jobs and a full disk every 4 rounds, rounds 3, 7, 11, 15 and 19 meet rebuild,
    // bodies, merge, fetch and outbox, so 20 rounds take every job through a full disk. The
    // interval must not be zero.
    const bool fullDisk = round % plan_.fullDiskEvery == plan_.fullDiskEvery - 1;
    PrepareFor(job, round);
    if (fullDisk) {
      disk_->Fill(static_cast<int64_t>(chance_() % kMostRoomOnFullDisk));
      ++fullDiskRounds_;
    }
    if (!KillDuring(job, fullDisk)) return false;
    // The store is first checked before the disk is emptied, in the "open" mode, and then once
    // more after it with a fetch.
    if (fullDisk && !Check(false)) return false;
    disk_->Empty();
    ++kills_[job];
    return Check(true);
  }

  // Kills the job at a random moment of about as long as its first pass took the last time.
  bool KillDuring(const std::string& job, bool fullDisk) {
    Child worker = Spawn({"work", job, Folder(), std::to_string(chance_())}, true);
    // An empty report, from a timeout or an early end of the worker, is unequal to "ready" too and
    // fails here.
    if (worker.NextReport(Clock::now() + kReadyPatience) != "ready") {
      return Fail("the program did not start for " + job, "work");
    }
    const Clock::time_point ready = Clock::now();
    Milliseconds& window = windows_.try_emplace(job, kFirstWindow).first->second;
    // On a full disk, half of the kills come after the first pass has met the full disk.
    const Milliseconds range = fullDisk ? window * 2 : window;
    // The added 1 includes the upper end, so 1500 gives 0 to 1500, and keeps the divisor from
    // being zero when a pass took less than a millisecond.
    const Milliseconds delay(chance_() % static_cast<uint64_t>(range.count() + 1));
    const WorkerReports reports = Watch(worker, ready, ready + delay);
    // A worker repeats its job without end, so one that is gone before the kill has failed by
    // itself.
    if (!worker.Kill()) return Fail("the program ended by itself during " + job, "work");
    Note(job + (fullDisk ? " on a full disk" : ""), Since(ready), window, reports);
    // A pass on a full disk ends early, and tells nothing of the next.
    if (!fullDisk) window = NextWindow(window, reports, Since(ready));
    messageRounds_ += !reports.shown.empty();
    return true;
  }

  // Reads until the deadline or the end of the pipe. After "ready", which KillDuring has taken, a
  // line that is not "shown " is the worker's "done"; a later message replaces an earlier one.
  static WorkerReports Watch(Child& worker, Clock::time_point ready, Clock::time_point until) {
    WorkerReports reports;
    while (const std::optional<std::string> report = worker.NextReport(until)) {
      if (report->starts_with("shown ")) {
        reports.shown = report->substr(6);
      } else {
        reports.firstPass = Since(ready);
      }
    }
    return reports;
  }

  // Passes what the servers hold now to the checking process through a file. The worker must be
  // dead by then, as both use the same folder.
  bool Check(bool fetch) {
    const std::string state = logs_ / "servers.txt";
    const ServerState servers = ServersNow();
    arrived_ = servers.arrived.size();
    WriteServerState(state, servers);
    ++checks_;
    return Spawn({"check", Folder(), fetch ? "fetch" : "open", state}).Wait() == 0 ||
           Fail("the check failed", "check");
  }

  ServerState ServersNow() {
    ServerState state{.fed = fed_, .arrived = {}};
    for (const std::string& subject : news_.Subjects(kPostedGroup)) state.arrived.insert(subject);
    for (const ReceivedMail& mail : mail_.Mails()) state.arrived.insert(SubjectOf(mail.text));
    return state;
  }

  // Returns false in every case, so that callers can return its result directly.
  bool Fail(const std::string& what, const std::string& log) {
    std::cout << "Soak: " << what << " after " << Kills() << " kills; the store is kept in "
              << Keep() << "\n"
              << Tail(Log(log)) << std::endl;
    return false;
  }

  std::string Keep() const {
    std::string kept = logs_ / "store";
    fs::copy(Folder(), kept, fs::copy_options::recursive);
    return kept;
  }

  int Kills() const {
    int all = 0;
    for (const auto& [job, count] : kills_) all += count;
    return all;
  }

  void Summarise() const {
    std::cout << "Soak: " << Kills() << " kills (";
    for (const auto& [job, count] : kills_) std::cout << job << " " << count << ", ";
    std::cout << fullDiskRounds_ << " on a full disk), " << messageRounds_
              << " rounds with a message shown, " << arrived_ << " posts and mails arrived, "
              << checks_ << " checks, sound" << std::endl;
    // Reached only after a run without failure; otherwise the logs and the kept store stay.
    fs::remove_all(logs_);
  }

  SoakPlan plan_;
  std::string program_;
  // The same seed repeats the draws, but not the exact kill moments, since these also depend on
  // measured pass times.
  std::mt19937_64 chance_;
  std::unique_ptr<SoakDisk> disk_;
  fs::path logs_;
  InnServer news_;
  MailServer mail_;
  // The last article number fed to each group.
  std::map<std::string, uint32_t> fed_;
  std::map<std::string, Milliseconds> windows_;
  std::map<std::string, int> kills_;
  int fullDiskRounds_ = 0;
  int messageRounds_ = 0;
  int checks_ = 0;
  size_t arrived_ = 0;
};

}  // namespace

int RunSoak(const SoakPlan& plan, const std::string& program) { return Soak(plan, program).Run(); }

}  // namespace nuvel
