/*
 * A watch that can pause and resume, keeping finished time apart from the span still running.
 */
#pragma once

#include <cstdint>
#include <optional>

namespace nuvel {

// Counts milliseconds.
class StopWatch {
 public:
  explicit StopWatch(bool started = false) {
    if (started) Start();
  }

  void Start();
  void Stop();
  void Clear();
  void Restart();
  int64_t Elapsed() const;
  static constexpr int TicksPerSecond() { return 1000; }

 private:
  // Empty while stopped.
  std::optional<int64_t> start_;
  int64_t accumulated_ = 0;
};

}  // namespace nuvel
