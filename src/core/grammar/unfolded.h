#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace nuvel {

// The drivers' quick form of a grammar's tables, made from them once and kept for the run. A
// scanner and a parser are made for every header date, so the form used last is at hand.
template <typename Form, typename Tables>
const Form& UnfoldedOnce(const Tables& tables) {
  thread_local std::pair<const Tables*, const Form*> last;
  if (last.first == &tables) return *last.second;
  static std::mutex guard;
  static std::vector<std::pair<const Tables*, std::unique_ptr<const Form>>> unfolded;
  const std::lock_guard lock(guard);
  auto known = std::find_if(unfolded.begin(), unfolded.end(),
                            [&](const auto& entry) { return entry.first == &tables; });
  if (known == unfolded.end()) {
    known = unfolded.emplace(unfolded.end(), &tables, std::make_unique<const Form>(tables));
  }
  last = {&tables, known->second.get()};
  return *last.second;
}

}  // namespace nuvel
