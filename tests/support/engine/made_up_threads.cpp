/*
 * Generates an endless, repeatable row of articles and renders each as an overview line or as full
 * text. Next draws everything from one generator, lets ChooseParent pick from the articles kept so
 * far, and hands the result to Remember as a possible parent. Adding or reordering a draw
 * therefore changes the articles that follow. Text has a generator of its own, so rendering does
 * not disturb the row.
 */
#include "support/engine/made_up_threads.h"

#include <algorithm>
#include <ctime>

#include "core/base/format.h"

namespace nuvel {
namespace {

// At this spacing the 25 days before FakeClock::kStart hold 432,000 articles; a wider one eats
// into the room that kFirstDate leaves.
constexpr int kSecondsApart = 5;
// Bounds the copies held in memory, however many articles are made.
constexpr size_t kAnswerableArticles = 500;
constexpr int kMostReferences = 12;

constexpr const char* kWords[] = {
    "antenna", "baking",    "bicycle",  "broken",  "cable",     "choosing", "compost", "curious",
    "diesel",  "engine",    "garden",   "gearbox", "harbour",   "lantern",  "leaking", "mending",
    "noisy",   "orchard",   "painting", "pottery", "question",  "rigging",  "rusty",   "seedling",
    "shelves", "soldering", "spring",   "strange", "telescope", "timber",   "tuning",  "winter"};
constexpr const char* kFirstNames[] = {"Agnes", "Bruno", "Carla",  "Dmitri", "Edith", "Farid",
                                       "Greta", "Hugo",  "Ingrid", "Jonas",  "Keiko", "Lucas"};
constexpr const char* kLastNames[] = {"Almeida",  "Brandt", "Castell", "Dunmore", "Eriksen",
                                      "Fontaine", "Gallo",  "Hartley", "Ivanova", "Jansen"};

// The remainder makes every n valid; changing the length of a table changes what is picked.
template <size_t kCount>
const char* Pick(const char* const (&choices)[kCount], size_t n) {
  return choices[n % kCount];
}

// As posting programs do, a long list loses its oldest entries.
std::string ReferencesOfReplyTo(const MadeUpArticle& parent) {
  std::string_view kept = parent.references;
  if (kept.empty()) return parent.messageId;
  // Each Message-ID has one '<', so this counts entries. A list of 12 loses its first and gains
  // the parent, and so stays at 12.
  if (std::count(kept.begin(), kept.end(), '<') >= kMostReferences) {
    kept.remove_prefix(kept.find(' ') + 1);
  }
  return std::string(kept) + " " + parent.messageId;
}

}  // namespace

std::string MadeUpArticle::DateText() const {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // gmtime_r wants a std::time_t, which need not be the same type as int64_t.
  const std::time_t seconds = date;
  std::tm parts;
  gmtime_r(&seconds, &parts);
  return FormatWhole("%s, %02d %s %d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                     kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                     parts.tm_sec);
}

// The size is reckoned from the line count, not measured from Text: 3 lines give 680. Empty
// references still leave their tab, so the fields behind them keep their places.
std::string MadeUpArticle::OverviewLine() const {
  return FormatWhole("%u\t%s\t%s\t%s\t%s\t%s\t%d\t%d", number, subject, author, DateText(),
                     messageId, references, 500 + 60 * lines, lines);
}

std::string MadeUpArticle::Text(std::string_view group) const {
  std::string text = FormatWhole(
      "Path: made-up!not-for-mail\r\nFrom: %s\r\nNewsgroups: %s\r\nSubject: %s\r\nDate: %s\r\n"
      "Message-ID: %s\r\nLines: %d\r\n",
      author, group, subject, DateText(), messageId, lines);
  if (!references.empty()) text += "References: " + references + "\r\n";
  text += "\r\n";
  // Seeded by the number, so an article has the same body however often and in whatever order
  // texts are asked for.
  std::minstd_rand random(number);
  for (int line = 0; line < lines; ++line) {
    for (int word = 0; word < 7; ++word) (text += Pick(kWords, random())) += ' ';
    text += "again\r\n";
  }
  return text;
}

MadeUpArticle MadeUpThreads::Next() {
  MadeUpArticle article;
  article.number = ++count_;
  // The count has already gone up: the first article lies 5 seconds from firstDate_, the third 15.
  const int64_t offset = int64_t{kSecondsApart} * count_;
  article.date = shape_ == ThreadShape::OneSubject ? firstDate_ - offset : firstDate_ + offset;
  article.author = NewAuthor();
  // The count keeps IDs apart within one seed, and the seed keeps them apart between seeds.
  article.messageId = FormatWhole("<%08x.%u.%u@news.example.org>", random_(), count_, seed_);
  article.lines = 3 + static_cast<int>(random_() % 12);
  // The parent points into answerable_, so it must not be used after Remember, which may clear,
  // move or overwrite it.
  if (const MadeUpArticle* parent = ChooseParent()) {
    // Only a root has no references. A reply's subject already begins with "Re: " and is taken as
    // it is.
    article.subject = parent->references.empty() ? "Re: " + parent->subject : parent->subject;
    article.references = ReferencesOfReplyTo(*parent);
  } else {
    article.subject = NewSubject();
  }
  Remember(article);
  return article;
}

std::vector<std::string> MadeUpThreads::NextOverviewLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(count);
  for (int i = 0; i < count; ++i) lines.push_back(Next().OverviewLine());
  return lines;
}

// The first article finds nothing to answer and is always a root. The front is the first article
// for OneParent and the latest for OneChain, because of what Remember keeps.
const MadeUpArticle* MadeUpThreads::ChooseParent() {
  if (answerable_.empty() || shape_ == ThreadShape::OneSubject) return nullptr;
  if (shape_ != ThreadShape::Ordinary) return &answerable_.front();
  return random_() % 5 == 0 ? nullptr : &answerable_[random_() % answerable_.size()];
}

void MadeUpThreads::Remember(const MadeUpArticle& article) {
  if (shape_ == ThreadShape::OneChain) answerable_.clear();
  if (answerable_.size() < kAnswerableArticles) {
    answerable_.push_back(article);
  } else if (shape_ == ThreadShape::Ordinary) {
    // Once full, the list is a ring: article 501 replaces slot 1, and article 1 stays in slot 0
    // until number 1000. The other shapes drop the newcomer, which keeps OneParent's front in
    // place.
    answerable_[count_ % kAnswerableArticles] = article;
  }
}

std::string MadeUpThreads::NewSubject() {
  if (shape_ == ThreadShape::OneSubject) return "Weekly reminder: read the charter before posting";
  std::string subject = "About";
  for (int word = 0; word < 4; ++word) (subject += ' ') += Pick(kWords, random_());
  // The number keeps two roots with the same four words from sharing a subject.
  return subject + FormatWhole(", no. %u", count_);
}

std::string MadeUpThreads::NewAuthor() {
  // Two statements fix which draw gives which name.
  const char* const first = Pick(kFirstNames, random_());
  const char* const last = Pick(kLastNames, random_());
  return FormatWhole("%s %s <%s@mail.example.org>", first, last, last);
}

}  // namespace nuvel
