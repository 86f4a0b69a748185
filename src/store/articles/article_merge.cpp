// How the articles of a header fetch join the stored ones.
#include <algorithm>

#include "core/settings/settings.h"
#include "store/articles/article_file.h"
#include "store/articles/new_articles_buf.h"
#include "store/articles/threads.h"

namespace nuvel {
namespace {

constexpr int kNew = -1;

// The articles that the index will hold: the new ones in the order in which they came, then the
// stored ones in theirs.
struct Gathering {
  explicit Gathering(size_t capacity) {
    records.reserve(capacity);
    keys.reserve(capacity);
    oldIndexes.reserve(capacity);
  }

  int Count() const { return static_cast<int>(records.size()); }

  void AddNew(const NewArticlesBuf& buffer, const SetN& refused) {
    for (int article = 0; article < buffer.Count(); ++article) {
      if (refused.Contains(article)) continue;
      records.push_back(buffer.Records()[article]);
      keys.push_back(buffer.Keys()[article]);
      oldIndexes.push_back(kNew);
    }
  }

  void AddStored(const std::vector<ArticleRec>& stored, const SetN& purged,
                 const ArticleData& data) {
    const int first = Count();
    for (int index = 0; index < static_cast<int>(stored.size()); ++index) {
      if (purged.Contains(index)) continue;
      records.push_back(stored[index]);
      oldIndexes.push_back(index);
    }
    keys.resize(Count());
    SetN added;
    added.PutRange(first, Count(), true);
    data.ForEachLine(records, added, [this](int article, const OverviewLine& line) {
      keys[article] = ThreadKeys::Of(line);
      records[article].hasReferences = !line.references.empty();
    });
  }

  std::vector<ArticleRec> records;
  std::vector<ThreadKeys> keys;
  std::vector<int> oldIndexes;
};

// The index as it will be.
struct Arrangement {
  std::vector<ArticleRec> records;
  ListMapper mapper;
  SetN added;
};

Arrangement Arrange(Gathering all, int oldCount, const ArticleData& data) {
  Threads threads(all.records, std::move(all.keys), data);
  if (GetIntSetting(SettingId::BrowserSubjectThreading)) threads.JoinEqualSubjects();

  Arrangement next{{}, ListMapper(oldCount), {}};
  next.records.reserve(all.Count());
  for (const Threads::Place& place : threads.InReadingOrder()) {
    const int index = static_cast<int>(next.records.size());
    ArticleRec& record = next.records.emplace_back(all.records[place.article]);
    record.depth = place.depth;
    record.firstInThread = place.depth == 0;
    const int oldIndex = all.oldIndexes[place.article];
    oldIndex == kNew ? next.added.Add(index) : next.mapper.Set(oldIndex, index);
  }
  return next;
}

// Another fetch may have stored some of the buffer's articles, or taken their room, since the plan.
SetN ChooseRefused(const NewArticlesBuf& buffer, const std::vector<ArticleRec>& stored, int room) {
  SetN refused;
  if (buffer.Count() == 0) return refused;
  for (const ArticleRec& record : stored) {
    if (const auto article = buffer.IndexOf(record.number)) refused.Add(*article);
  }
  int excess = buffer.Count() - refused.Count() - room;
  for (int oldest = 0; excess > 0; --excess) {
    oldest = refused.NextAbsent(oldest);
    refused.Add(oldest);
  }
  return refused;
}

// A thread takes the state of the last of its articles that has one.
void SpreadWatchStates(const std::vector<ArticleRec>& records, TriSet<WatchState>& watch) {
  const SetN marked = watch.First() | watch.Second();
  const int count = static_cast<int>(records.size());
  for (int first = marked.NextMember(0); first >= 0;) {
    while (!records[first].firstInThread) --first;
    WatchState state = WatchState::None;
    int end = first;
    do {
      if (marked.Contains(end)) state = watch.State(end);
    } while (++end < count && !records[end].firstInThread);
    for (int index = first; index < end; ++index) watch.SetState(index, state);
    first = marked.NextMember(end);
  }
}

ArticleStates StatesAfter(ArticleStates states, const Arrangement& next, bool markRead) {
  if (markRead) states.unread.Clear();
  states.Remap(next.mapper);
  states.unread.Change(next.added, true);
  SpreadWatchStates(next.records, states.watch);
  return states;
}

SetN WatchedWithoutText(const std::vector<ArticleRec>& records, const ArticleStates& states) {
  SetN wanted;
  for (const int index : states.Watched()) {
    if (records[index].bodyLength == 0) wanted.Add(index);
  }
  return wanted;
}

SetN BodiesWanted(const Arrangement& next, const ArticleStates& states,
                  const GroupProps::Retrieving& rules) {
  SetN wanted = WatchedWithoutText(next.records, states);
  if (!rules.allBodies) return wanted;
  for (const int index : next.added - states.Ignored()) {
    if (!rules.limitLines || next.records[index].lines <= rules.lineLimit) wanted.Add(index);
  }
  return wanted;
}

}  // namespace

MergeResult ArticleFile::Merge(NewArticlesBuf& buffer, bool takeNew) {
  takeNew ? buffer.Finish() : buffer.Discard();
  GroupProps rules = props_;
  rules.ApplyDefaults();

  const std::vector<ArticleRec> stored = index_.GetAll();
  const SetN purged = ChoosePurged(stored, rules.purging, buffer.ServerFirst());
  const int staying = Count() - purged.Count();
  const SetN refused = ChooseRefused(buffer, stored, kMaxArticles - staying);
  const int taken = buffer.Count() - refused.Count();
  if (taken == 0 && purged.IsEmpty()) {
    buffer.MarkMerged(refused);
    return MergeNothing(stored, rules);
  }

  Gathering all(taken + staying);
  all.AddNew(buffer, refused);
  all.AddStored(stored, purged, data_);
  Arrangement next = Arrange(std::move(all), Count(), data_);
  ArticleStates states = StatesAfter(states_, next, rules.marking.beforeHeaders);
  SetN toRetrieve = BodiesWanted(next, states, rules.retrieving);

  // Old streams are freed last: until the new index is in place, the old one still points at them.
  ReplaceIndex(std::move(next.records), std::move(states));
  buffer.MarkMerged(refused);
  retrieving_ = next.mapper.MapSet(retrieving_);
  FreeStreams(stored, purged);
  return {std::move(next.mapper), std::move(toRetrieve)};
}

MergeResult ArticleFile::MergeNothing(const std::vector<ArticleRec>& stored,
                                      const GroupProps& rules) {
  if (rules.marking.beforeHeaders) SetReadSet(states_.unread.Members(), true);
  return {std::nullopt, WatchedWithoutText(stored, states_)};
}

}  // namespace nuvel
