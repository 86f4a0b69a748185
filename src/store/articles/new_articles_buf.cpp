/*
 * Collects the headers of one fetch until they are merged into the group. Articles arrive either
 * as whole overview lines, or through a subject pass that creates them and further passes that
 * fill their drafts. The references pass writes each line to the data file and closes the article
 * to later passes, so it must come last, with Finish after it for those it missed. BeginMerge
 * hands out the records and thread keys, two arrays with the same indexes, and EndMerge gives up
 * their streams; until then the destructor frees them.
 */
#include "store/articles/new_articles_buf.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/time/zoned_time.h"
#include "store/articles/subject.h"

namespace nuvel {
namespace {

constexpr uint32_t kNoNumber = 0;
// How servers answer a header pass for an article without that header.
constexpr std::string_view kNoSuchHeader = "(none)";

uint32_t ArticleNumberIn(std::string_view text) {
  uint32_t number = kNoNumber;
  const char* const end = text.data() + text.size();
  // The whole text must be digits: "12x" stops early and gives kNoNumber. Empty or overflowing
  // text reaches the end but leaves number as it was, which is kNoNumber too.
  return std::from_chars(text.data(), end, number).ptr == end ? number : kNoNumber;
}

// `line` is left holding the value.
uint32_t TakePassNumber(std::string_view& line) {
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return kNoNumber;
  const uint32_t number = ArticleNumberIn(line.substr(0, blank));
  line.remove_prefix(blank + 1);
  return number;
}

// The two bits above the mask hold flags in the stored word, so a larger count loses its high
// bits.
uint32_t LineCountIn(std::string_view text) { return LeadingNumber(text) & ArticleRec::kLinesMask; }

// A tab ends a field in an overview line, so one inside a value would shift the fields after it.
std::string WithoutTabs(std::string_view value) {
  std::string field(value);
  std::replace(field.begin(), field.end(), '\t', ' ');
  return field;
}

// No more is kept of a value than a line could hold.
std::string DraftField(std::string_view value) {
  return WithoutTabs(value.substr(0, OverviewLine::kMaxLength));
}

std::string DraftSubject(std::string_view value) {
  const std::string subject = DraftField(value);
  const std::string_view key = SubjectKey(subject);
  // A reply is rebuilt with a single "Re: " before at most 500 bytes of its key; any other subject
  // becomes the bare key.
  return IsRePrefix(subject) ? FormatWhole("Re: %.500s", key) : std::string(key);
}

// A length of 0 marks an article whose draft is still to be written.
bool HasLine(const ArticleRec& record) { return record.lineLength != 0; }

}  // namespace

// numbers_ reads its keys through `this`, so the buffer must stay at one address. It starts small
// because it is not filled while the numbers ascend.
NewArticlesBuf::NewArticlesBuf(FetchPlan plan, ArticleData& data)
    : data_(data),
      plan_(std::move(plan)),
      numbers_(0, [this](int article) { return articles_.records[article].number; }) {
  // Growing would copy the articles taken so far, each time into memory that is fresh again.
  const size_t room = std::max(plan_.limit, 0);
  articles_.records.reserve(room);
  articles_.keys.reserve(room);
}

NewArticlesBuf::~NewArticlesBuf() {
  try {
    Discard();
  } catch (const std::exception&) {
    // Streams that nothing points at only take room.
  }
}

void NewArticlesBuf::AddOverviewLine(std::string_view line) {
  ArticleRec record;
  record.number = ArticleNumberIn(TakeField(line));
  // Checked before WriteLine, which already takes room in the data file.
  if (!Admits(record.number)) return;
  OverviewLine fields;
  fields.subject = TakeField(line);
  fields.author = TakeField(line);
  record.date = HeaderDateToEpoch(TakeField(line));
  fields.messageId = TakeField(line);
  fields.references = TakeField(line);
  TakeField(line);  // The size in bytes.
  record.lines = LineCountIn(TakeField(line));
  const ThreadKeys keys = WriteLine(fields, record);
  Append(record, keys);
}

void NewArticlesBuf::AddSubjectLine(std::string_view line) {
  ArticleRec record;
  record.number = TakePassNumber(line);
  if (!Admits(record.number)) return;
  // Drafts share the indexes of the records, even where articles without a draft came before.
  drafts_.resize(Count() + 1);
  drafts_.back().subject = DraftSubject(line);
  // The keys stay empty until WriteDraft has the references.
  Append(record, {});
}

void NewArticlesBuf::SetAuthorLine(std::string_view line) {
  if (const auto article = TakeArticleOf(line)) drafts_[*article].author = DraftField(line);
}

void NewArticlesBuf::SetLinesLine(std::string_view line) {
  if (const auto article = TakeArticleOf(line))
    articles_.records[*article].lines = LineCountIn(line);
}

void NewArticlesBuf::SetDateLine(std::string_view line) {
  if (const auto article = TakeArticleOf(line))
    articles_.records[*article].date = HeaderDateToEpoch(line);
}

void NewArticlesBuf::SetMessageIdLine(std::string_view line) {
  if (const auto article = TakeArticleOf(line)) drafts_[*article].messageId = DraftField(line);
}

void NewArticlesBuf::SetReferencesLine(std::string_view line) {
  if (const auto article = TakeArticleOf(line)) {
    // The value is passed at full length, since WriteLine drops overlong ids and shortens the line
    // itself. The answer for a missing header must not be taken for an id.
    WriteDraft(*article, line == kNoSuchHeader ? std::string() : WithoutTabs(line));
  }
}

void NewArticlesBuf::Finish() {
  for (size_t article = 0; article < drafts_.size(); ++article) {
    if (!HasLine(articles_.records[article])) WriteDraft(static_cast<int>(article), {});
  }
  drafts_.clear();
}

bool NewArticlesBuf::Admits(uint32_t number) {
  if (number == kNoNumber || merged_) return false;
  // Comes before the test for room, so that a stored number counts towards highestStoredNamed_
  // even when the buffer is full.
  if (std::binary_search(plan_.storedNumbers.begin(), plan_.storedNumbers.end(), number)) {
    highestStoredNamed_ = std::max(highestStoredNamed_, number);
    return false;
  }
  // A number that was taken already is refused, which keeps the numbers in the buffer unique.
  return count_ < plan_.limit && !IndexOf(number);
}

void NewArticlesBuf::Append(const ArticleRec& record, const ThreadKeys& keys) {
  // While numbers ascend, the records themselves can be searched by halves. After 5 and 6, a 4
  // ends that: the first two are indexed here, and the 4 below.
  if (ascending_ && count_ > 0 && record.number <= articles_.records[count_ - 1].number) {
    IndexAll();
  }
  articles_.keys.push_back(keys);
  articles_.records.push_back(record);
  // After push_back, because numbers_ looks up the key in the record.
  if (!ascending_) numbers_.Put(count_);
  ++count_;
}

void NewArticlesBuf::IndexAll() {
  ascending_ = false;
  for (int article = 0; article < count_; ++article) numbers_.Put(article);
}

// None also for an article whose line is written. `line` is left holding the value.
std::optional<int> NewArticlesBuf::TakeArticleOf(std::string_view& line) {
  const uint32_t number = TakePassNumber(line);
  // A pass tends to name the articles in the order they were taken, so the one after the last
  // match is tried first. When a new pass starts over, IndexOf finds its article and the cursor
  // goes on from there.
  const bool isNext = cursor_ < Count() && articles_.records[cursor_].number == number;
  const std::optional<int> article = isNext ? cursor_ : IndexOf(number);
  if (!article) return std::nullopt;
  cursor_ = *article + 1;
  return HasLine(articles_.records[*article]) ? std::nullopt : article;
}

// The keys come from the line as it is stored, so that later merges find the same.
ThreadKeys NewArticlesBuf::WriteLine(OverviewLine line, ArticleRec& record) {
  line.references = WithoutOverlongIds(line.references, references_);
  // Before Compose and ThreadKeys::Of, so that both see the shortened fields.
  line.Shorten();
  line.Compose(line_);
  record.region = StreamFile::Store(data_.Blocks(), line_);
  // Set after Store has returned: if that throws, the article still counts as unwritten.
  record.lineLength = static_cast<uint16_t>(line_.size());
  record.hasReferences = !line.references.empty();
  return ThreadKeys::Of(line);
}

void NewArticlesBuf::WriteDraft(int article, std::string_view references) {
  const Draft& draft = drafts_[article];
  articles_.keys[article] = WriteLine({draft.subject, draft.author, draft.messageId, references},
                                      articles_.records[article]);
}

std::optional<int> NewArticlesBuf::IndexOf(uint32_t number) const {
  if (!ascending_) {
    const int index = numbers_.Find(number);
    return index >= 0 ? std::optional(index) : std::nullopt;
  }
  const auto taken = std::span(articles_.records).first(count_);
  // Refuses a number past the last one without a search, as Admits needs for each article in
  // ascending order. It also ensures that lower_bound finds an element to compare.
  if (taken.empty() || number < taken.front().number || number > taken.back().number) {
    return std::nullopt;
  }
  const auto found = std::ranges::lower_bound(taken, number, {}, &ArticleRec::number);
  return found->number == number ? std::optional(found - taken.begin()) : std::nullopt;
}

// Stored articles count too. When the program was stopped between storing them and noting their
// numbers, every later fetch would otherwise ask for them again.
uint32_t NewArticlesBuf::HighestNumberAfter(uint32_t before) const {
  return std::max(count_ == 0 ? before : articles_.records[count_ - 1].number, highestStoredNamed_);
}

void NewArticlesBuf::Discard() {
  SetN all;
  all.Fill(count_);
  Drop(all);
}

// `repeated` holds the indexes of articles to leave out, and is widened from the front until no
// more than `room` remain. With 10 articles, {0, 3} repeated and room for 5, the excess is 3, so
// 1, 2 and 4 go as well. The five left then have the indexes 0 to 4.
ThreadInput& NewArticlesBuf::BeginMerge(SetN repeated, int room) {
  // From here on Admits refuses everything, so the arrays handed out do not grow through new
  // lines.
  merged_ = true;
  for (int oldest = 0, excess = count_ - repeated.Count() - room; excess > 0; --excess) {
    oldest = repeated.NextAbsent(oldest);
    repeated.Add(oldest);
  }
  Drop(repeated);
  return articles_;
}

// To be called once the merged records are in place. With count_ at 0 the destructor no longer
// frees the streams they point at.
void NewArticlesBuf::EndMerge() {
  count_ = 0;
  articles_ = {};
}

void NewArticlesBuf::Drop(const SetN& articles) {
  // The indexes in both are out of date once the articles move up.
  numbers_.Clear();
  drafts_.clear();
  if (articles.IsEmpty()) return;
  int kept = 0;
  for (int article = 0; article < count_; ++article) {
    if (articles.Contains(article)) {
      data_.Free(articles_.records[article]);
    } else {
      // Moves the kept ones up in place. As kept is at most article, no record is overwritten
      // before it was read or its stream freed.
      articles_.records[kept] = articles_.records[article];
      articles_.keys[kept++] = articles_.keys[article];
    }
  }
  count_ = kept;
  articles_.records.resize(kept);
  articles_.keys.resize(kept);
  data_.NoteFreed();
}

}  // namespace nuvel
