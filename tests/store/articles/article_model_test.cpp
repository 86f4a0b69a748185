// Random histories, against a model that does everything in the plainest way.
#include <algorithm>
#include <random>

#include "store/articles/stored_group.h"
#include "store/articles/subject.h"

namespace nuvel {
namespace {

// Holds what the model believes of one article. The defaults are the state of an article that has
// just been fetched: new, unread, without a body and not asked for.
struct Modelled {
  MadeUpArticle post;
  std::vector<std::string> references;
  std::string body;
  bool isNew = true, unavailable = false, unread = true, marked = false, retrieving = false;
  WatchState watch = WatchState::None;
  KeepState keep = KeepState::None;
  // The thread value is the index of the root in the threader's input. It is good only for telling
  // whether two articles share a thread, and so it stays usable after a deletion has moved the
  // indexes.
  int thread = 0, depth = 0;

  // An empty body stands for no body at all, which holds because Deliver writes at least one byte.
  bool NeedsBody() const { return body.empty() && !unavailable; }
  // The number breaks ties between equal dates. As numbers are unique, no two articles have the
  // same age.
  auto Age() const { return std::pair(post.date, post.number); }
};

using Model = std::vector<Modelled>;

// Threads by index with plain scans over all articles. A parent of -1 marks a root. The
// constructor builds the whole tree, and InOrder then only reads it.
class PlainThreader {
 public:
  PlainThreader(Model articles, bool bySubject)
      : all_(std::move(articles)), parent_(all_.size(), -1), children_(all_.size()) {
    // All parents must be known before cycles can be looked for, and no child list is filled until
    // the cycles are cut. Walk starts at roots, so the members of an uncut cycle would drop out of
    // the result.
    for (int a = 0; a < Count(); ++a) parent_[a] = ParentByReferences(a);
    for (int a = 0; a < Count(); ++a) {
      // Cutting a link while the loop runs does no harm: a later walk round the same articles now
      // ends at -1 and cuts nothing more.
      if (IsEarliestOfACycle(a)) parent_[a] = -1;
    }
    for (int a = 0; a < Count(); ++a) {
      if (parent_[a] >= 0) Insert(a, parent_[a]);
    }
    // Subjects come last, so that they join only what the references left as roots. Each join
    // takes a root away from the articles that follow.
    for (int a = 0; bySubject && a < Count(); ++a) JoinSubject(a);
  }

  Model InOrder() const {
    std::vector<int> roots;
    for (int a = 0; a < Count(); ++a) {
      if (parent_[a] < 0) roots.push_back(a);
    }
    std::sort(roots.begin(), roots.end(),
              [&](int a, int b) { return all_[a].Age() < all_[b].Age(); });
    Model order;
    for (const int root : roots) {
      const size_t first = order.size();
      WatchState watch = WatchState::None;
      // The walk leaves in watch the last state other than None that it met, and the whole thread
      // then gets it. If a watched and an ignored thread have grown together, the one walked later
      // wins.
      Walk(root, 0, order, watch);
      for (size_t i = first; i < order.size(); ++i) {
        order[i].thread = root;
        order[i].watch = watch;
      }
    }
    return order;
  }

 private:
  int Count() const { return static_cast<int>(all_.size()); }

  int ParentByReferences(int a) const {
    // The last reference is the nearest ancestor, so the search runs backwards and takes the first
    // id that belongs to another article here.
    for (auto id = all_[a].references.rbegin(); id != all_[a].references.rend(); ++id) {
      // Message-IDs can occur twice, and the article that stands first in the input then counts.
      int p = 0;
      while (p < Count() && all_[p].post.messageId != *id) ++p;
      if (p < Count() && p != a) return p;
    }
    return -1;
  }

  // Follows the parents for as long as they are later than the article itself. Coming back to the
  // article ends the walk, which proves both the cycle and that no member is earlier. The limit on
  // steps is for an article that hangs on a cycle without belonging to it, where the walk would go
  // round without end.
  bool IsEarliestOfACycle(int a) const {
    int at = parent_[a];
    for (int step = 0; step < Count() && at >= 0 && all_[a].Age() < all_[at].Age(); ++step) {
      at = parent_[at];
    }
    return at == a;
  }

  void Insert(int child, int parent) {
    parent_[child] = parent;
    // Siblings are ordered by date, and a child goes in front of those with the same date.
    // Inserting dates 7, 7 and 4 in turn leaves the third, the second and the first.
    auto place = children_[parent].begin();
    while (place != children_[parent].end() && all_[*place].post.date < all_[child].post.date)
      ++place;
    children_[parent].insert(place, child);
  }

  void JoinSubject(int a) {
    // Takes the first root in input order that has the same subject key and a strictly earlier
    // date. An article can't join itself that way, nor one below it, since those have parents.
    // Setting the parent ends the loop.
    for (int p = 0; p < Count() && parent_[a] < 0; ++p) {
      if (parent_[p] < 0 && all_[p].post.date < all_[a].post.date &&
          SubjectKey(all_[p].post.subject) == SubjectKey(all_[a].post.subject)) {
        Insert(a, p);
      }
    }
  }

  void Walk(int a, int depth, Model& order, WatchState& watch) const {
    // The stored depth stops at 15, while the recursion goes on counting the true one.
    order.emplace_back(all_[a]).depth = std::min(depth, 15);
    if (all_[a].watch != WatchState::None) watch = all_[a].watch;
    for (const int child : children_[a]) Walk(child, depth + 1, order, watch);
  }

  Model all_;
  std::vector<int> parent_;
  std::vector<std::vector<int>> children_;
};

// Plays the same random step on the real list and on the model, then compares them. The parameter
// is the seed, so a failing history can be run again.
class History : public StoredGroup, public testing::WithParamInterface<int> {
 protected:
  // Gives 0 to n - 1. A call with n = 0 would divide by zero, so callers check for an empty list
  // first.
  int Below(int n) { return static_cast<int>(random_() % n); }
  int Count() const { return static_cast<int>(model_.size()); }

  SetN SomeArticles() {
    SetN some;
    // Draws up to three indexes and may hit one twice, so the set can be smaller than the number
    // drawn, or empty.
    for (int n = Below(4); n > 0 && Count() > 0; --n) some.Add(Below(Count()));
    return some;
  }

  // Few dates, subjects and Message-IDs, so that there are ties, doubles and cycles.
  Modelled NextPost() {
    // Reaches from 4 above the current number to 9 below it: article 20 can name <11> to <24>. Ids
    // above its own belong to articles still to come, and these references make cycles possible.
    const auto someId = [&] { return FormatWhole("<%d>", serverLast_ + 4 - Below(14)); };
    Modelled article;
    article.post = Post(++serverLast_, FormatWhole("%s%d", Below(2) ? "Re: " : "", Below(6)));
    article.post.date = FakeClock::kStart - int64_t{86'400} * Below(12);
    article.post.lines = Below(20);
    if (Below(10) == 0) article.post.messageId = someId();
    if (Below(10) == 0) article.post.author = std::string(600, 'a');
    for (int n = Below(4); n > 0; --n) {
      // The id goes into the list that the threader reads and into the text that the overview line
      // carries, so both sides see the same references.
      article.post.references += article.references.emplace_back(someId()) + " ";
    }
    return article;
  }

  // Gives the list new random rules and keeps them in rules_, from which IsPurged and IsWanted
  // work out what the list should do.
  void ChangeRules() {
    rules_.marking = {PropSource::Own, Below(3) == 0, false};
    rules_.purging = {PropSource::Own,
                      Below(3) == 0,
                      HeaderPurge(Below(3)),
                      9,
                      Below(3) == 0,
                      BodyPurge(Below(2)),
                      6};
    rules_.retrieving = {PropSource::Own, Below(4) == 0, Below(2) == 0, 10};
    // SetGroupProps replaces the highest number along with the rest, so the current one has to be
    // put in first.
    rules_.highestNumber = List().GetHighestNumber();
    List().SetGroupProps(rules_);
    SetIntSetting(SettingId::BrowserSubjectThreading, Below(3) > 0);
  }

  // The order of the tests is the rule. A running retrieval or Kept protects even from a purge
  // mark, and the mark beats all group rules.
  bool IsPurged(const Modelled& a, uint32_t serverFirst) const {
    const auto isOlder = [&](int days) {
      // Age is counted from kStart because this test does not move the clock. An article of
      // exactly 9 days is not older than 9 days, one of 10 days is.
      return a.post.date < FakeClock::kStart - days * int64_t{86'400};
    };
    const GroupProps::Purging& p = rules_.purging;
    if (a.retrieving || a.keep == KeepState::Kept) return false;
    if (a.keep == KeepState::Purge) return true;
    // An article with a body is judged by the body rules alone and never reaches the header rules
    // below.
    if (!a.body.empty())
      return p.purgeBodies && (p.bodyMode == BodyPurge::All || isOlder(p.bodyDays));
    // Headers whose body is still to be fetched, because they are marked or watched, outlast the
    // header rules.
    if (!p.purgeHeaders || (a.NeedsBody() && (a.marked || a.watch == WatchState::Watched)))
      return false;
    if (p.headerMode == HeaderPurge::Older) return isOlder(p.headerDays);
    return p.headerMode == HeaderPurge::All || a.unavailable || a.post.number < serverFirst;
  }

  // A watched article is wanted for as long as it has no body, however old it is and whatever its
  // length. The others get one chance, in the fetch that brings them.
  bool IsWanted(const Modelled& a) const {
    const GroupProps::Retrieving& r = rules_.retrieving;
    if (a.watch == WatchState::Watched) return a.NeedsBody();
    return a.isNew && r.allBodies && a.watch != WatchState::Ignored &&
           (!r.limitLines || a.post.lines <= r.lineLimit);
  }

  void FetchSome() {
    ChangeRules();
    Model all(Below(9));
    for (Modelled& article : all) article = NextPost();
    // Articles more than 30 below the newest count as gone from the server, which is what the last
    // header purge mode looks at.
    const uint32_t serverFirst = std::max(1, serverLast_ - 30);
    const auto buffer = List().BeginNewArticles(HeaderFetchMode::New, serverFirst, serverLast_);
    for (const Modelled& article : all) buffer->AddOverviewLine(article.post.OverviewLine());
    // Earlier requests must go, as the end of this method looks at the first entry for what this
    // merge asked for.
    store.online.bodyRequests.clear();
    List().MergeNewArticles(*buffer, true);

    // If nothing comes and nothing goes, the list keeps its order, even when the subject setting
    // has just changed. The model must not thread again then either.
    bool changed = !all.empty();
    // Works on a copy, as model_ is replaced as a whole below. The old articles go behind the new
    // ones, and that input order decides between doubled ids and equal dates.
    for (Modelled article : model_) {
      article.isNew = false;
      article.unread &= !rules_.marking.beforeHeaders;
      if (IsPurged(article, serverFirst)) {
        changed = true;
      } else {
        all.push_back(article);
      }
    }
    const bool bySubject = GetIntSetting(SettingId::BrowserSubjectThreading);
    model_ = changed ? PlainThreader(all, bySubject).InOrder() : all;
    SetN wanted;
    for (int i = 0; i < Count(); ++i) {
      // The exchange runs only for wanted articles. It notes the retrieval and leaves out those
      // already under way, which must not be asked for twice.
      if (IsWanted(model_[i]) && !std::exchange(model_[i].retrieving, true)) wanted.Add(i);
    }
    const auto& requests = store.online.bodyRequests;
    EXPECT_EQ(requests.empty() ? SetN() : requests[0].articles, wanted);
  }

  void MarkRead() {
    const SetN some = SomeArticles();
    const bool read = Below(2);
    List().MarkSetRead(some, read);
    for (const int i : some) model_[i].unread = !read;
  }

  void MarkForRetrieval() {
    const SetN some = SomeArticles();
    const bool mark = Below(3) > 0;
    List().MarkForRetrieval(some, mark);
    // Marking does nothing for an article that has its body or can't get one, and unmarking clears
    // the whole selection.
    for (const int i : some) model_[i].marked = mark && model_[i].NeedsBody();
  }

  void Watch() {
    const SetN some = SomeArticles();
    const auto state = WatchState(Below(3));
    List().SetThreadWatch(some, state);
    // One selected article is enough to change its whole thread. Watching marks the bodies still
    // needed, and both other states clear the marks.
    for (const int i : some) {
      for (Modelled& article : model_) {
        if (article.thread != model_[i].thread) continue;
        article.watch = state;
        article.marked = state == WatchState::Watched && article.NeedsBody();
      }
    }
  }

  void Keep() {
    const SetN some = SomeArticles();
    const auto state = KeepState(Below(3));
    List().SetKeep(some, state);
    for (const int i : some) model_[i].keep = state;
  }

  void Delete() {
    const SetN some = SomeArticles();
    List().DeleteSelected(some);
    // Goes from the end, so that erasing leaves the indexes still to be tested as they were.
    for (int i = Count() - 1; i >= 0; --i) {
      if (some.Contains(i) && model_[i].keep != KeepState::Kept && !model_[i].retrieving) {
        model_.erase(model_.begin() + i);
      }
    }
  }

  void Retrieve() {
    const SetN some = SomeArticles();
    List().RetrieveBodies(some, true);
    // Selected articles that have a body, or whose body is unavailable, are not requested.
    for (const int i : some) model_[i].retrieving = model_[i].NeedsBody();
    for (int i = 0; i < Count(); ++i) {
      // Retrievals left over from earlier steps can be delivered here too. The rest stay open, so
      // that fetches, deletes and closings meet them.
      if (model_[i].retrieving && Below(2)) Deliver(i);
    }
  }

  void Deliver(int i) {
    Modelled& article = model_[i];
    article.retrieving = article.marked = false;
    article.unavailable = Below(5) == 0;
    // A null writer reports that the body could not be had. The article then counts as unavailable
    // and keeps its read state.
    if (article.unavailable) return List().EndBodyWrite(i, nullptr);
    article.body = std::string(1 + Below(1500), static_cast<char>('a' + Below(26)));
    // An article that had been read turns unread again when its body comes.
    article.unread = true;
    StoreBody(i, article.body);
  }

  void Reopen() {
    // Closes the list to check its files, so the next use of List() reads everything back from
    // disk. Retrievals don't outlive the closing, while marks do.
    EXPECT_NO_BLOCK_LOST();
    for (Modelled& article : model_) article.retrieving = false;
  }

  static BodyState BodyStateOf(const Modelled& a) {
    // An article can be in several of these states at once, and the first that applies is the one
    // shown.
    if (a.retrieving) return BodyState::Retrieving;
    if (a.marked) return BodyState::Marked;
    if (a.unavailable) return BodyState::Unavailable;
    return a.body.empty() ? BodyState::HeaderOnly : BodyState::Stored;
  }

  void Compare() {
    ASSERT_EQ(List().Count(), Count());
    for (int i = 0; i < Count(); ++i) {
      const Modelled& a = model_[i];
      const ArticleItem item = List().GetItem(i);
      // The numbers are checked first: once the order differs, the other fields would only compare
      // different articles.
      ASSERT_EQ(List().ArticleNumber(i), a.post.number) << Outline();
      ASSERT_EQ(std::tuple(item.subject, item.author, item.references, item.date, item.depth),
                std::tuple(a.post.subject, a.post.author, a.post.references, a.post.date, a.depth));
      ASSERT_EQ(std::tuple(item.unread, item.marked, item.watch, item.keep, item.bodyState),
                std::tuple(a.unread && a.watch != WatchState::Ignored, a.marked, a.watch, a.keep,
                           BodyStateOf(a)));
      ASSERT_EQ(List().IsLastInThread(i), i + 1 == Count() || model_[i + 1].thread != a.thread);
      ASSERT_EQ(TextOf(i), a.body);
    }
    EXPECT_EQ(List().GetHighestNumber(), static_cast<uint32_t>(serverLast_));
  }

  void Step() {
    // FetchSome stands here three times, so that about three steps in ten bring articles and the
    // list doesn't run empty.
    static constexpr void (History::*kSteps[])() = {&History::FetchSome, &History::FetchSome,
                                                    &History::FetchSome, &History::MarkRead,
                                                    &History::Watch,     &History::MarkForRetrieval,
                                                    &History::Keep,      &History::Delete,
                                                    &History::Retrieve,  &History::Reopen};
    (this->*kSteps[Below(std::size(kSteps))])();
  }

 private:
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
  // Stands in the order of the real list, so an index means the same article on both sides.
  Model model_;
  GroupProps rules_;
  int serverLast_ = 0;
};

TEST_P(History, AgreesWithThePlainModel) {
  // Stops at the first difference, since each later step would start from states that no longer
  // match.
  for (int step = 0; step < 200 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    Step();
    Compare();
  }
}

// The end of the range is excluded, which makes the seeds 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seed, History, testing::Range(1, 5));

}  // namespace
}  // namespace nuvel
