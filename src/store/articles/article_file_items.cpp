// What the lists show of the articles, and the states that the user gives them.
#include <algorithm>

#include "core/files/stream_owners.h"
#include "core/text/string_finder.h"
#include "store/articles/article_file.h"

namespace nuvel {
namespace {

// A search reads ever larger batches, so that a near match is found at once and a far one in few
// passes over the data file.
constexpr int kFirstSearchBatch = 256;
constexpr int kSearchBatchGrowth = 8;

// The last article of a longer thread is a FollowUp like those before it; Single is only for a
// thread of one.
ThreadPosition PositionOf(const ArticleIndex& file, int index) {
  if (!file.IsFirstInThread(index)) return ThreadPosition::FollowUp;
  return file.IsLastInThread(index) ? ThreadPosition::Single : ThreadPosition::First;
}

// The result counts from the start of `records`, not of the index. Lines are not relied on to
// arrive in index order, so the lowest match is kept: after matches at 9 and then 4 the result is
// 4, and a line at 7 is passed over unsearched.
std::optional<int> FirstMatch(const ArticleData& data, const std::vector<ArticleRec>& records,
                              const StringFinder& finder) {
  SetN all;
  all.Fill(static_cast<int>(records.size()));
  std::optional<int> first;
  data.ForEachLine(records, all, [&](int index, const OverviewLine& line) {
    if (first && *first < index) return;
    if (finder.Find(line.subject) || finder.Find(DisplayNameFromAddress(line.author)))
      first = index;
  });
  return first;
}

}  // namespace

// The item describes the article at `index`, but its unread, marked and retrieving states speak
// for the whole range up to `end`. An invalid index gives a default item.
ArticleItem ArticleFile::GetItem(int index, int end) const {
  ArticleItem item;
  if (!index_.IsValid(index)) return item;
  // An `end` at or before `index` becomes `index` + 1, so the range holds at least the article
  // itself. As the index is valid, `index` + 1 never exceeds Count(), which clamp needs of its
  // bounds.
  end = std::clamp(end, index + 1, Count());
  const ArticleRec record = index_.Get(index);
  const std::string stored = data_.ReadLine(record);
  const OverviewLine line = OverviewLine::Split(stored);

  item.subject = line.subject;
  item.author = line.author;
  item.messageId = line.messageId;
  item.references = line.references;
  item.date = record.date;
  item.lines = static_cast<int>(record.lines);
  item.depth = record.depth;
  item.watch = states_.watch.State(index);
  item.keep = states_.keep.State(index);
  // An ignored article shows as read, though its unread state stays stored. Otherwise one unread
  // article is enough: with 3 and 7 as the range, an unread 5 makes item 3 unread.
  item.unread =
      item.watch != WatchState::Ignored && states_.unread.Members().ContainsAny(index, end);
  item.marked = states_.AnyMarked(index, end);
  item.saved = record.saved && record.HasText();
  item.bodyState = BodyStateOf(record, index, end);
  item.threadPosition = PositionOf(index_, index);
  return item;
}

// The order of the tests decides which state wins. A retrieval anywhere in the range hides the
// rest, so item 3 of 3 to 7 shows Retrieving while 5 is fetched, even if 3 has its body. The mark
// and the body are those of `index` alone.
BodyState ArticleFile::BodyStateOf(const ArticleRec& record, int index, int end) const {
  if (retrieving_.ContainsAny(index, end)) return BodyState::Retrieving;
  if (states_.AnyMarked(index, index + 1)) return BodyState::Marked;
  if (record.bodyLength < 0) return BodyState::Unavailable;
  return record.HasText() ? BodyState::Stored : BodyState::HeaderOnly;
}

// `start` itself may be the answer, and the search does not wrap round to the beginning.
std::optional<int> ArticleFile::FindNextUnread(int start) const {
  const int index = (states_.unread.Members() - states_.Ignored()).NextMember(std::max(start, 0));
  return index < 0 ? std::nullopt : std::optional(index);
}

std::optional<int> ArticleFile::FindText(std::string_view text, int start) const {
  const StringFinder finder(text);
  start = std::max(start, 0);
  for (int batch = kFirstSearchBatch; start < Count(); batch *= kSearchBatchGrowth) {
    // With 5000 articles and a start of 100, the batches are 100 to 356, 356 to 2404 and 2404 to
    // 5000, the ends excluded.
    const int end = std::min(start + batch, Count());
    if (const auto match = FirstMatch(data_, index_.GetRange(start, end), finder)) {
      // The match counts from the batch's start: 10 in the batch that begins at 356 is article
      // 366.
      return start + *match;
    }
    start = end;
  }
  return std::nullopt;
}

// Passes the set through and notes that there is something to save. It only ever raises dirty_, so
// a call that changes nothing cannot hide an earlier change.
SetN ArticleFile::Changed(SetN articles) {
  dirty_ |= !articles.IsEmpty();
  return articles;
}

SetN ArticleFile::SetReadSet(const SetN& articles, bool read) {
  // The ignored articles are taken out after Changed has seen the set: their new state must be
  // saved too, but they look read either way.
  return Changed(states_.unread.Change(Valid(articles), !read)) - states_.Ignored();
}

SetN ArticleFile::MarkForRetrieval(const SetN& articles, bool mark) {
  if (!mark) {
    // Both kinds of mark go, and an article that had either is in the result.
    return Changed(states_.marked.Change(articles, false) |
                   states_.markedBinary.Change(articles, false));
  }
  // Settled articles need no body, and one marked for its attachment keeps that stronger mark
  // instead of gaining a second.
  const SetN eligible = Valid(articles) - index_.Settled() - states_.markedBinary.Members();
  return Changed(states_.marked.Change(eligible, true));
}

SetN ArticleFile::MarkForAttachmentRetrieval(const SetN& articles) {
  // The article moves from one set to the other, so it never has both marks. Unlike
  // MarkForRetrieval, this accepts settled articles.
  return Changed(states_.marked.Change(articles, false) |
                 states_.markedBinary.Change(Valid(articles), true));
}

SetN ArticleFile::SetThreadWatch(const SetN& articles, WatchState state) {
  const SetN threads = WholeThreads(Valid(articles));
  // Any state but Watched takes the retrieval marks off the whole threads, attachment marks
  // included.
  return MarkForRetrieval(threads, state == WatchState::Watched) |
         Changed(states_.watch.ChangeState(threads, state));
}

SetN ArticleFile::WholeThreads(const SetN& articles) const {
  SetN threads;
  for (int index = articles.NextMember(0); index >= 0;) {
    const ThreadSpan thread = index_.ThreadOf(index);
    threads.PutRange(thread.first, thread.End(), true);
    // Continuing behind the thread handles it once, however many of its articles were given: 5 and
    // 6 in a thread of 4 to 8 put that range once, and the search goes on from 9.
    index = articles.NextMember(thread.End());
  }
  return threads;
}

SetN ArticleFile::SetKeep(const SetN& articles, KeepState state) {
  return Changed(states_.keep.ChangeState(Valid(articles), state));
}

SetN ArticleFile::NeedingRetrieval(const SetN& articles) const {
  const SetN valid = Valid(articles);
  const SetN settled = valid & index_.Settled();
  // If 1, 2 and 3 are valid, 2 and 3 settled and 3 broken, then 1 and 3 need a body; if 1 is being
  // retrieved, 3 is left. Only settled articles are checked for broken chains, as the others are
  // wanted anyway.
  return valid - (settled - BrokenBodies(settled)) - retrieving_;
}

// Only the chains' first and index blocks are read.
SetN ArticleFile::BrokenBodies(const SetN& articles) const {
  std::vector<int> withBodies;
  std::vector<NamedStream> streams;
  SetN broken;
  for (const int index : articles) {
    const ArticleRec record = index_.Get(index);
    if (!record.HasBody()) continue;
    if (data_.WasBrokenWhenClaimed(record)) {
      broken.Add(index);
      continue;
    }
    // The two vectors must grow together: the stream number that StreamOwners reports on is also
    // the position of its article in `withBodies`.
    withBodies.push_back(index);
    streams.push_back({record.region, record.StreamLength()});
  }
  if (streams.empty()) return broken;
  const StreamOwners owners(data_.Blocks(), streams);
  for (int stream = 0; stream < owners.Count(); ++stream) {
    if (!owners.IsWhole(stream)) broken.Add(withBodies[stream]);
  }
  return broken;
}

SetN ArticleFile::UnreadToMarkRead() const {
  return states_.unread.Members() - states_.Watched() - states_.AllMarked();
}

}  // namespace nuvel
