/*
 * All soak content is computed from a group and number, or from a serial, and none of it is
 * stored. The side that feeds or posts a text and the side that checks it can so arrive at the
 * same bytes on their own. Any change to the words, the constants or the order of the random draws
 * changes every text.
 */
#include "soak/soak_news.h"

#include <random>
#include <string_view>

namespace nuvel {
namespace {

constexpr std::string_view kWords[] = {"kite",   "harbour", "copper", "lantern", "river", "signal",
                                       "winter", "bread",   "planet", "window",  "engine"};
constexpr std::string_view kSubjectPrefix = "Soak message ";
// Every fifth article starts a thread; the others answer one of the few before them.
constexpr uint32_t kThreadStarts = 5;
constexpr uint32_t kReplyReach = 4;

// Lines of words, some beginning with a dot, of a length that varies from a line to some 30,000
// bytes, so that a text may fill one block or many.
std::string Lines(uint64_t seed, std::string_view lineEnd) {
  // The standard fixes this generator's sequence. The draws are reduced with a remainder and not
  // by a library distribution, whose results may differ between implementations.
  std::mt19937_64 chance(seed);
  // One text in eight may reach 500 lines, the others at most 40.
  const uint64_t most = chance() % 8 == 0 ? 500 : 40;
  const int lines = 1 + static_cast<int>(chance() % most);
  std::string text;
  for (int line = 0; line < lines; ++line) {
    // News and mail transfer double a dot at the start of a line, so these lines show whether it
    // is put in and taken out correctly.
    if (chance() % 16 == 0) text += '.';
    // Zero words leave an empty line, so a body can contain blank lines or begin with one.
    const int words = static_cast<int>(chance() % 12);
    for (int word = 0; word < words; ++word) {
      if (word > 0) text += ' ';
      text += kWords[chance() % std::size(kWords)];
    }
    text += lineEnd;
  }
  return text;
}

uint64_t SeedOf(const std::string& group, uint32_t number) {
  return std::hash<std::string>{}(group)*1'000'003 + number;
}

}  // namespace

const std::vector<std::string>& SoakGroups() {
  static const std::vector<std::string> groups = {"soak.alpha", "soak.beta"};
  return groups;
}

std::string SoakMessageId(const std::string& group, uint32_t number) {
  return "<" + std::to_string(number) + "@" + group + ".example.org>";
}

NewsArticle SoakArticle(const std::string& group, uint32_t number) {
  // Numbers 1, 6 and 11 start threads 0, 1 and 2, and numbers 7 to 10 carry the subject "Re:
  // Thread 1".
  const bool starts = number % kThreadStarts == 1;
  const uint32_t thread = (number - 1) / kThreadStarts;
  const std::string subject = "Thread " + std::to_string(thread);
  // The distance is drawn from the article's own seed, so it is the same at each call. Number 8
  // answers one of 4 to 7.
  const uint32_t answered = number - 1 - static_cast<uint32_t>(SeedOf(group, number) % kReplyReach);
  return {.group = group,
          .subject = starts ? subject : "Re: " + subject,
          .messageId = SoakMessageId(group, number),
          .references = starts || answered < 1 ? "" : SoakMessageId(group, answered),
          .body = Lines(SeedOf(group, number), "\n")};
}

// This has the same seed as the body in SoakArticle, and the line end takes no part in the draws,
// so the two differ in their line ends alone.
std::string SoakArticleBody(const std::string& group, uint32_t number) {
  return Lines(SeedOf(group, number), "\r\n");
}

std::string SoakMessageSubject(uint64_t serial) {
  return std::string(kSubjectPrefix) + std::to_string(serial);
}

std::string SoakMessageBody(uint64_t serial) { return Lines(serial, "\r\n"); }

// "Soak message 42" gives 42. Another prefix returns false and leaves serial untouched, while a
// prefix without digits behind it makes stoull throw.
bool ReadSoakSerial(const std::string& subject, uint64_t& serial) {
  if (!subject.starts_with(kSubjectPrefix)) return false;
  serial = std::stoull(subject.substr(kSubjectPrefix.size()));
  return true;
}

}  // namespace nuvel
