#pragma once

#include <functional>
#include <string_view>

namespace nuvel::bench {

// A named set of figures. Define one at namespace scope; it runs in a process of its own, in which
// no application object exists yet.
class Suite {
 public:
  Suite(const char* name, void (*run)());
};

// Prints one row of the table. The target is met when the figure is at most `limit`.
void Report(std::string_view what, double figure, double limit, std::string_view unit);

// Reports `seconds` as a multiple of `baselineSeconds`, and shows both.
void ReportRatio(std::string_view what, double seconds, double baselineSeconds, double limit);

// What several runs of one measurement gave.
struct Spread {
  double median;
  double lowest;
  double highest;
};

// Reports the median of the runs as a multiple of `baselineSeconds`, and shows the range of the
// runs' multiples beside it.
void ReportRatio(std::string_view what, const Spread& seconds, double baselineSeconds,
                 double limit);

// Reports a fetch of `headers` headers as ReportRatio does against the seconds that draining them
// takes, and beside it the milliseconds that the fetch took beyond the drain, per 100,000 headers.
// The drain depends on the server, on how it stores and what it checks; the time beyond it on this
// machine. So the multiple falls as the server slows, and rises against a faster one.
void ReportFetch(std::string_view what, const Spread& seconds, double drainSeconds, int headers,
                 double limit);

// Reports `megabytes` as a multiple of `baselineMegabytes`, and shows both.
void ReportMemoryRatio(std::string_view what, double megabytes, double baselineMegabytes,
                       double limit);

double Seconds(const std::function<void()>& work);

// The median of `runs` results of `measure`.
double Median(int runs, const std::function<double()>& measure);
// The same, with the range of the results.
Spread MedianAndRange(int runs, const std::function<double()>& measure);

inline double MedianSeconds(int runs, const std::function<void()>& work) {
  return Median(runs, [&] { return Seconds(work); });
}

// What the process holds now: the heap that it uses, and its resident memory. Both first give the
// heap's free memory back to the system.
double HeapMegabytes();
double ResidentMegabytes();

// How far the process's resident memory has risen, at its highest, since this was made.
class MemoryGrowth {
 public:
  MemoryGrowth();
  double Megabytes() const;

 private:
  double start_;
};

}  // namespace nuvel::bench
