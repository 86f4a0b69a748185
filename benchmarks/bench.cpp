/*
 * Runs the registered suites, each in a forked child, and prints one table row for each figure
 * with its verdict. Suite objects enter themselves in a shared map before main starts, and main
 * hands the command line to RunSuites as the names wanted. The Report functions turn their input
 * into a figure and a detail text and pass both to PrintRow, which notes a missed target. The
 * child turns that note into its exit status, and the parent combines the statuses into its own.
 */
#include "benchmarks/bench.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace nuvel::bench {
namespace {

// Set and read in the child, so a miss in one suite does not carry over to the next.
bool targetMissed = false;

// A static inside a function is made on first use, so it exists for the Suite objects of other
// source files, whatever order they are constructed in. The map also makes the suites run in order
// of name.
std::map<std::string, void (*)()>& Suites() {
  static std::map<std::string, void (*)()> suites;
  return suites;
}

void PrintRow(std::string_view what, double figure, double limit, std::string_view unit,
              const std::string& detail) {
  // A figure equal to the limit meets it. A NaN, as 0 / 0 gives, compares false and counts as
  // missed.
  const bool met = figure <= limit;
  targetMissed |= !met;
  const std::string units(unit);
  std::printf("%-66s %8.3f %-2s %7.2f %-2s  %-7s %s\n", std::string(what).c_str(), figure,
              units.c_str(), limit, units.c_str(), met ? "met" : "MISSED", detail.c_str());
  // Shows the row at once and keeps it if the suite later ends by a signal.
  std::fflush(stdout);
}

// The cost beyond the drain is given for this many headers, as the README gives it.
constexpr double kCostHeaders = 100'000;

std::string RatioDetail(const Spread& seconds, double baselineSeconds) {
  char times[96];
  std::snprintf(times, sizeof times, "%.4g ms / %.4g ms, runs %.3f to %.3f x", seconds.median * 1e3,
                baselineSeconds * 1e3, seconds.lowest / baselineSeconds,
                seconds.highest / baselineSeconds);
  return times;
}

double StatusMegabytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  // Skips word by word to the key, whose value in kB comes next: "VmRSS: 20480 kB" gives 20. If
  // the key is not found, the result is 0.
  while (status >> word && word != key) {
  }
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

bool RunInOwnProcess(const std::string& name, void (*run)()) {
  // Text still in the buffer would be copied into the child and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    run();
    // The child must end here, or it would return to the loop in RunSuites and run the remaining
    // suites too.
    std::exit(targetMissed ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  int status = 0;
  // An exception that leaves the suite ends the child by a signal, so WIFEXITED is false and the
  // suite counts as failed.
  if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
    std::printf("%s: the suite did not run to its end\n", name.c_str());
    return false;
  }
  return WEXITSTATUS(status) == EXIT_SUCCESS;
}

int RunSuites(const std::vector<std::string>& wanted) {
  // All names are checked before the first suite runs, so a misspelt one is reported at once.
  for (const std::string& name : wanted) {
    if (Suites().contains(name)) continue;
    std::fprintf(stderr, "There is no suite \"%s\". The suites:\n", name.c_str());
    for (const auto& suite : Suites()) std::fprintf(stderr, "  %s\n", suite.first.c_str());
    return EXIT_FAILURE;
  }
  std::printf("%-66s %11s %10s  %s\n", "", "figure   ", "target   ", "verdict");
  bool allMet = true;
  // The loop goes over the suites and not over the names, so a name given twice runs once.
  for (const auto& [name, run] : Suites()) {
    if (wanted.empty() || std::count(wanted.begin(), wanted.end(), name) > 0) {
      allMet &= RunInOwnProcess(name, run);
    }
  }
  return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

// A second suite of the same name would replace the first.
Suite::Suite(const char* name, void (*run)()) { Suites()[name] = run; }

void Report(std::string_view what, double figure, double limit, std::string_view unit) {
  PrintRow(what, figure, limit, unit, "");
}

void ReportRatio(std::string_view what, double seconds, double baselineSeconds, double limit) {
  char times[64];
  std::snprintf(times, sizeof times, "%.4g ms / %.4g ms", seconds * 1e3, baselineSeconds * 1e3);
  PrintRow(what, seconds / baselineSeconds, limit, "x", times);
}

void ReportRatio(std::string_view what, const Spread& seconds, double baselineSeconds,
                 double limit) {
  PrintRow(what, seconds.median / baselineSeconds, limit, "x",
           RatioDetail(seconds, baselineSeconds));
}

void ReportFetch(std::string_view what, const Spread& seconds, double drainSeconds, int headers,
                 double limit) {
  // Turns seconds into milliseconds per 100,000 headers: for 200,000 headers the factor is 500, so
  // 0.3 s beyond the drain become 150 ms. A fetch faster than the drain gives a negative cost.
  const double perHundredThousand = 1e3 * kCostHeaders / headers;
  const auto beyond = [&](double fetchSeconds) {
    return (fetchSeconds - drainSeconds) * perHundredThousand;
  };
  char cost[128];
  std::snprintf(cost, sizeof cost,
                "; beyond the drain %.0f ms per 100,000 headers (runs %.0f to %.0f ms)",
                beyond(seconds.median), beyond(seconds.lowest), beyond(seconds.highest));
  PrintRow(what, seconds.median / drainSeconds, limit, "x",
           RatioDetail(seconds, drainSeconds) + cost);
}

void ReportMemoryRatio(std::string_view what, double megabytes, double baselineMegabytes,
                       double limit) {
  char sizes[64];
  std::snprintf(sizes, sizeof sizes, "%.2f MB / %.2f MB", megabytes, baselineMegabytes);
  PrintRow(what, megabytes / baselineMegabytes, limit, "x", sizes);
}

double Seconds(const std::function<void()>& work) {
  // The steady clock is not moved when the system's time is set.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(int runs, const std::function<double()>& measure) {
  return MedianAndRange(runs, measure).median;
}

Spread MedianAndRange(int runs, const std::function<double()>& measure) {
  std::vector<double> results(runs);
  std::generate(results.begin(), results.end(), measure);
  std::sort(results.begin(), results.end());
  // There must be at least one run. For an even number this takes the upper of the two middle
  // results: the third of four.
  return {results[results.size() / 2], results.front(), results.back()};
}

double HeapMegabytes() {
  malloc_trim(0);
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the
  // heap in use is the sum.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double ResidentMegabytes() {
  malloc_trim(0);
  return StatusMegabytes("VmRSS:");
}

// Memory that was freed but is still resident would hide growth, and so would an earlier peak.
MemoryGrowth::MemoryGrowth() {
  constexpr int kResetPeak = 5;
  malloc_trim(0);
  // Writing this value makes the kernel lower VmHWM to the present resident size. The stream is a
  // temporary, so it is flushed and closed before the next line reads the start.
  std::ofstream("/proc/self/clear_refs") << kResetPeak;
  start_ = StatusMegabytes("VmRSS:");
}

double MemoryGrowth::Megabytes() const { return StatusMegabytes("VmHWM:") - start_; }

}  // namespace nuvel::bench

int main(int argc, char** argv) { return nuvel::bench::RunSuites({argv + 1, argv + argc}); }
