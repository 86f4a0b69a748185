#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/engine/fake_clock.h"

namespace nuvel {

struct MadeUpArticle {
  // "Sun, 01 Mar 2026 12:00:00 GMT"
  std::string DateText() const;
  // One line of an XOVER reply, without its CR LF.
  std::string OverviewLine() const;
  // The header and `lines` lines of body, with CR LF; none of them begins with a dot.
  std::string Text(std::string_view group) const;

  uint32_t number = 0;
  std::string subject;
  std::string author;
  int64_t date = 0;  // Seconds since 1970 GMT.
  std::string messageId;
  std::string references;
  int lines = 0;
};

enum class ThreadShape {
  Ordinary,    // Four in five articles are replies; an overview line has about 320 bytes.
  OneParent,   // All are replies to the first.
  OneSubject,  // All are roots with the same subject, each older than the one before.
  OneChain,    // Each is a reply to the one before.
};

// The articles of a group that never ends, numbered from 1 and a few seconds apart. The same
// arguments always give the same articles; different seeds give different Message-IDs.
class MadeUpThreads {
 public:
  // Leaves room for 400,000 articles before the time at which a FakeClock starts.
  static constexpr int64_t kFirstDate = FakeClock::kStart - int64_t{25} * 86'400;

  explicit MadeUpThreads(ThreadShape shape = ThreadShape::Ordinary, unsigned seed = 1,
                         int64_t firstDate = kFirstDate)
      : shape_(shape), seed_(seed), firstDate_(firstDate), random_(seed) {}

  MadeUpArticle Next();
  std::vector<std::string> NextOverviewLines(int count);

 private:
  const MadeUpArticle* ChooseParent();
  void Remember(const MadeUpArticle& article);
  std::string NewSubject();
  std::string NewAuthor();

  ThreadShape shape_;
  unsigned seed_;
  int64_t firstDate_;
  std::mt19937 random_;
  uint32_t count_ = 0;
  std::vector<MadeUpArticle> answerable_;
};

}  // namespace nuvel
