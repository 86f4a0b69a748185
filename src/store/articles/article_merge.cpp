// How the articles of a header fetch join the stored ones.
//
// A merge holds every article of the group in memory, but only once: touching fresh memory is the
// greater part of its time.
#include "core/settings/settings.h"
#include "store/articles/article_file.h"
#include "store/articles/new_articles_buf.h"
#include "store/articles/purge_rule.h"
#include "store/articles/threads.h"

namespace nuvel {
namespace {

// What becomes of the stored articles, and of the buffer's.
struct Sifting {
  SetN purged;
  std::vector<ArticleRec> purgedRecords;
  // Those of the buffer's articles that are stored already: by another fetch since the plan, or
  // because the server sent what was not asked for.
  SetN repeated;
};

Sifting Sift(const ArticleIndex& stored, const PurgeRule& rule, const NewArticlesBuf& buffer) {
  Sifting sifting;
  ArticleIndex::Reader reader(stored);
  for (int index = 0; index < stored.Count(); ++index) {
    const ArticleRec record = reader.Get(index);
    if (const auto article = buffer.IndexOf(record.number)) sifting.repeated.Add(*article);
    if (!rule.Drops(index, record)) continue;
    sifting.purged.Add(index);
    sifting.purgedRecords.push_back(record);
  }
  return sifting;
}

// The keys of the survivors come from `known` when it has those of all the stored articles.
void AppendSurvivors(ThreadInput& all, const ArticleIndex& stored, const SetN& purged,
                     const ArticleData& data, const std::vector<ThreadKeys>& known) {
  const int first = all.Count();
  const int end = first + stored.Count() - purged.Count();
  const bool keysAreKnown = std::ssize(known) == stored.Count();
  all.records.reserve(end);
  all.keys.reserve(end);
  ArticleIndex::Reader reader(stored);
  for (int index = 0; index < stored.Count(); ++index) {
    if (purged.Contains(index)) continue;
    all.records.push_back(reader.Get(index));
    if (keysAreKnown) all.keys.push_back(known[index]);
  }
  if (keysAreKnown) return;
  all.keys.resize(end);
  SetN appended;
  appended.PutRange(first, end, true);
  data.ForEachLine(all.records, appended, [&](int article, const OverviewLine& line) {
    all.keys[article] = ThreadKeys::Of(line);
    all.records[article].hasReferences = !line.references.empty();
  });
}

std::vector<Threads::Place> ReadingOrder(const ThreadInput& all, const ArticleData& data) {
  Threads threads(all, data);
  if (GetIntSetting(SettingId::BrowserSubjectThreading)) threads.JoinEqualSubjects();
  return threads.InReadingOrder();
}

// The index as it will be. `all` has the new articles first, then the survivors in their old order.
class Arrangement {
 public:
  Arrangement(const ThreadInput& all, int newCount, const ArticleData& data)
      : records_(all.records), newCount_(newCount), order_(ReadingOrder(all, data)) {}

  int Count() const { return static_cast<int>(order_.size()); }
  bool StartsThread(int index) const { return order_[index].depth == 0; }

  ArticleRec Get(int index) const {
    ArticleRec record = records_[order_[index].article];
    record.depth = order_[index].depth;
    record.firstInThread = StartsThread(index);
    return record;
  }

  std::vector<ThreadKeys> Keys(const ThreadInput& all) const {
    std::vector<ThreadKeys> keys;
    keys.reserve(order_.size());
    for (const Threads::Place& place : order_) keys.push_back(all.keys[place.article]);
    return keys;
  }

  SetN Added() const {
    SetN added;
    for (int index = 0; index < Count(); ++index) {
      if (order_[index].article < newCount_) added.Add(index);
    }
    return added;
  }

  ListMapper Mapper(int oldCount, const SetN& purged) const {
    std::vector<int> indexOf(Count());
    for (int index = 0; index < Count(); ++index) indexOf[order_[index].article] = index;
    ListMapper mapper(oldCount);
    for (int old = 0, article = newCount_; old < oldCount; ++old) {
      if (!purged.Contains(old)) mapper.Set(old, indexOf[article++]);
    }
    return mapper;
  }

 private:
  const std::vector<ArticleRec>& records_;
  int newCount_;
  std::vector<Threads::Place> order_;
};

// A thread takes the state of the last of its articles that has one.
void SpreadWatchStates(const Arrangement& next, TriSet<WatchState>& watch) {
  const SetN withState = watch.First() | watch.Second();
  for (int first = withState.NextMember(0); first >= 0;) {
    while (!next.StartsThread(first)) --first;
    WatchState state = WatchState::None;
    int end = first;
    do {
      if (withState.Contains(end)) state = watch.State(end);
    } while (++end < next.Count() && !next.StartsThread(end));
    for (int index = first; index < end; ++index) watch.SetState(index, state);
    first = withState.NextMember(end);
  }
}

ArticleStates StatesAfter(ArticleStates states, const Arrangement& next, const ListMapper& mapper,
                          bool markOldRead) {
  if (markOldRead) states.unread.Clear();
  states.Remap(mapper);
  states.unread.Change(next.Added(), true);
  SpreadWatchStates(next, states.watch);
  return states;
}

SetN NewBodiesWanted(const Arrangement& next, const ArticleStates& states,
                     const GroupProps::Retrieving& rules) {
  SetN wanted;
  if (!rules.allBodies) return wanted;
  for (const int index : next.Added() - states.Ignored()) {
    if (!rules.limitLines || next.Get(index).lines <= rules.lineLimit) wanted.Add(index);
  }
  return wanted;
}

}  // namespace

MergeResult ArticleFile::Merge(NewArticlesBuf& buffer, bool takeNew) {
  takeNew ? buffer.Finish() : buffer.Discard();
  GroupProps rules = props_;
  rules.ApplyDefaults();

  const PurgeRule purge(rules.purging, buffer.ServerFirst(), states_, retrieving_);
  const Sifting sifting = Sift(index_, purge, buffer);
  ThreadInput& all =
      buffer.BeginMerge(sifting.repeated, kMaxArticles - Count() + sifting.purged.Count());
  const int newCount = all.Count();
  if (newCount == 0 && sifting.purged.IsEmpty()) {
    if (rules.marking.beforeHeaders) SetReadSet(states_.unread.Members(), true);
    return {std::nullopt, WatchedWithoutText()};
  }

  AppendSurvivors(all, index_, sifting.purged, data_, keys_);
  const Arrangement next(all, newCount, data_);
  ListMapper mapper = next.Mapper(Count(), sifting.purged);
  const ArticleStates states = StatesAfter(states_, next, mapper, rules.marking.beforeHeaders);
  const SetN wanted = NewBodiesWanted(next, states, rules.retrieving);
  std::vector<ThreadKeys> keys = next.Keys(all);

  // Old streams are freed last: until the new index is in place, the old one still points at them.
  std::map<BlockNumber, int> shared = index_.SharedRegions();
  ReplaceIndex(
      next.Count(), [&](int index) { return next.Get(index); }, states);
  keys_ = std::move(keys);
  buffer.EndMerge();
  retrieving_ = mapper.MapSet(retrieving_);
  FreeStreams(sifting.purgedRecords, std::move(shared));
  return {std::move(mapper), wanted | WatchedWithoutText()};
}

SetN ArticleFile::WatchedWithoutText() const {
  SetN wanted;
  for (const int index : states_.Watched() - index_.Settled()) {
    if (!index_.Get(index).HasText()) wanted.Add(index);
  }
  return wanted;
}

}  // namespace nuvel
