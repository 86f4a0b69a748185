/*
 * Exercises an article list from end to end: fetched posts are merged into threads, changed
 * through List(), and the results are read back from the list, the group's cabinet entry, the
 * notices the view collected and the bytes on disk. The tests share the fixture's six articles,
 * and the merge tests show that indexes shift when posts arrive or go. Viewer().Take() empties the
 * collected notices, so it is called before a step whose own notices are checked. CloseList()
 * comes before checks on what was stored, because the next List() call then has to load it again.
 */
#include <functional>
#include <istream>

#include "core/base/bytes.h"
#include "core/base/xerror.h"
#include "store/articles/stored_group.h"
#include "store/articles/thread_map.h"
#include "store/groups/cabinet.h"
#include "support/engine/faulty_file_system.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Articles 1 to 6 sit at indexes 0 to 5, forming threads 0-2, 3 and 4-5. Article numbers are one
// higher than indexes until a merge or deletion moves them.
class Articles : public StoredGroup {
 protected:
  // 1 >2 >>3 4 5 >6
  void SetUp() override {
    Fetch({Post(1, "Boats"), Post(2, "Re: Boats", "<1>"), Post(3, "Re: Boats", "<1> <2>"),
           Post(4, "Kites"), Post(5, "Trains"), Post(6, "Re: Trains", "<5>")});
    // Drops the notices of the first fetch, so that tests see just what they cause themselves.
    Viewer().Take();
  }

  // The index is the group's position in the cabinet, which shifts when another group sorts in
  // front. The named view keeps the document open while the item is read.
  CabinetItem GroupItem(int index = 0) {
    const View groups(store.docMgr, CabinetDocId(kAllGroupsCabinet));
    return static_cast<Cabinet*>(groups.GetDocument())->GetItem(index);
  }
  // Writes each row as (first article, articles it stands for). A 0 marks a row inside an expanded
  // thread, while a lone article built by BuildThreadMap has 1.
  static std::string Rows(const ThreadMap& map) {
    std::string rows;
    for (int row = 0; row < map.Count(); ++row) {
      rows += FormatWhole("(%d,%d)", map.Get(row).first, map.Get(row).rows);
    }
    return rows;
  }
  static std::vector<int> Targets(const ListMapper& mapper) {
    std::vector<int> targets;
    targets.reserve(mapper.Count());
    for (int old = 0; old < mapper.Count(); ++old) targets.push_back(mapper.Map(old));
    return targets;
  }
};

// A phrase counts when a space parts it from the angle bracket, and it wins over a comment. A
// blank phrase, an empty comment or an unclosed one gives the whole text back.
TEST(AuthorName, IsThePhraseOrTheCommentOrAll) {
  const char* const cases[][2] = {
      {"Ann Lee  <ann@x>", "Ann Lee"}, {"ann@x (Ann Lee)", "Ann Lee"}, {"A <a@x> (B)", "A"},
      {"Ann<ann@x>", "Ann<ann@x>"},    {"<a@x> (Ann)", "Ann"},         {"ann@x ()", "ann@x ()"},
      {"ann@x (Ann", "ann@x (Ann"},    {"   <a@x>", "   <a@x>"}};
  for (const auto& c : cases) EXPECT_EQ(DisplayNameFromAddress(c[0]), c[1]);
}

TEST_F(Articles, CollapsedThreadShowsTheStatesOfAllItsArticles) {
  List().MarkSetRead(SetN::Of({0, 1}), true);
  List().MarkForRetrieval(SetN::Of({1}), true);
  const ArticleItem root = List().GetItem(0);
  EXPECT_FALSE(root.unread || root.marked);
  // With a row count of 3 the item sums up articles 0 to 2: unread comes from article 2 and marked
  // from article 1, though the root has neither.
  const ArticleItem thread = List().GetItem(0, 3);
  EXPECT_TRUE(thread.unread && thread.marked);
  EXPECT_EQ(thread.bodyState, BodyState::HeaderOnly);
  List().RetrieveBodies(SetN::Of({2}), true);
  EXPECT_EQ(List().GetItem(0, 3).bodyState, BodyState::Retrieving);
}

TEST_F(Articles, IndexOfNoArticleReadsAsNothingAndChangesNothing) {
  // One below the first index, one past the last, and the constant for no index.
  for (const int index : {-1, 6, int{kNoIndex}}) {
    EXPECT_EQ(List().GetItem(index).bodyState, BodyState::NoArticle);
    EXPECT_EQ(List().ThreadSize(index), (ThreadSpan{1, 0}));
    EXPECT_TRUE(List().IsLastInThread(index));
    EXPECT_EQ(List().ArticleNumber(index), 0u);
    List().MarkRead(index, false);
    List().MarkSavedAsFile(index, "f");
    StoreBody(index, "text");
  }
  List().SetThreadWatch(SetN::Of({6}), WatchState::Watched);
  EXPECT_THAT(Viewer().Take(), IsEmpty());
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Articles, ChangesReachViewsAndTheGroupsEntryWhereverItHasMoved) {
  store.AddGroup("aaa.first");
  List().MarkSetRead(SetN::Of({0, 3}), true);
  // Article 3 is already read, so this adds no notice.
  List().MarkRead(3, true);
  // Ignoring article 5 covers its whole thread, 4 and 5, and makes both read. The next call
  // therefore changes nothing, and 6 - 4 = 2 articles stay unread.
  List().SetThreadWatch(SetN::Of({5}), WatchState::Ignored);
  List().MarkRead(4, true);
  List().MarkForAttachmentRetrieval(SetN::Of({1}));
  EXPECT_THAT(Viewer().Take(), ElementsAre("2/0", "2/3", "2/4", "2/5", "2/1"));
  // The new group took position 0, so alt.test is now found at 1. The header request below must
  // carry that new position too.
  EXPECT_EQ(GroupItem(1).unread, 2);
  EXPECT_TRUE(GroupItem(1).hasMarked);
  EXPECT_EQ(GroupItem(0).unread, 0);
  EXPECT_EQ(List().GroupName(), "alt.test");
  List().GetGroupHeaders(HeaderFetchMode::Sample);
  EXPECT_EQ(store.online.headerRequests.at(0).groups, SetN::Of({1}));
}

TEST_F(Articles, ChangeOfManyIsOneNoticeAndSearchReachesFarArticles) {
  Posts posts;
  for (uint32_t n = 7; n < 700; ++n) posts.push_back(Post(n, FormatWhole("Topic %u.", n)));
  posts[500].author = "zed@example.org (Zed Topic)";
  Fetch(posts);
  Viewer().Take();
  Viewer().onUpdate = [](const UpdateArg& argument) {
    EXPECT_TRUE(argument.Concerns(6));
    EXPECT_FALSE(argument.Concerns(0));
  };
  List().MarkAllRead(true);
  EXPECT_THAT(Viewer().Take(), ElementsAre("repaint"));

  // The search begins with the start index itself and ignores case.
  EXPECT_EQ(List().FindText("BOATS", 1), 1);
  // "Topic 69." at index 68 lies before the start, so the first match is "Topic 690." at 689.
  EXPECT_EQ(List().FindText("topic 69", 100), 689);
  // Post 500 of the batch has number 507 and index 506. The search sees the display name but not
  // the address, hence no match for the domain below.
  EXPECT_EQ(List().FindText("zed t", 0), 506);
  EXPECT_EQ(List().FindText("example.org", 0), std::nullopt);
}

TEST_F(Articles, RetrievalSkipsWhatNeedsNoneAndARefusalIsTakenBack) {
  StoreBody(0, "text");
  // Ending a write without a writer records that the body is not available, so article 1 needs no
  // retrieval, just like article 0 with its stored body.
  List().EndBodyWrite(1, nullptr);
  List().MarkForRetrieval(SetN::Of({0, 1, 2}), true);
  List().MarkForAttachmentRetrieval(SetN::Of({3}));
  List().RetrieveMarked();
  // Article 2 is already requested by RetrieveMarked, so this must not produce a second request.
  List().RetrieveBodies(SetN::Of({0, 1, 2}), true);
  ASSERT_EQ(store.online.bodyRequests.size(), 1u);
  EXPECT_EQ(store.online.bodyRequests[0].articles, SetN::Of({2}));
  EXPECT_THAT(store.online.binaryRequests, ElementsAre(SetN::Of({3})));
  EXPECT_EQ(GroupItem().unread, 2) << "all but the marked ones are read now";

  store.online.accepts = false;
  Viewer().Take();
  List().RetrieveBodies(SetN::Of({4}), true);
  // One notice for the change to retrieving and one for taking it back.
  EXPECT_THAT(Viewer().Take(), ElementsAre("1/4", "1/4"));
  EXPECT_EQ(List().GetItem(4).bodyState, BodyState::HeaderOnly);
}

TEST_F(Articles, BodiesAreStoredWithoutWaitingForTheDisk) {
  // The fault limit is out of reach, so this object serves to count syncs.
  const FaultyFileSystem files(INT_MAX, Fault::FailOnce);
  // Longer than 65,535 bytes, so a length cut to 16 bits would show.
  StoreBody(0, std::string(70'000, 'x'));
  EXPECT_EQ(files.Syncs(), 0);

  struct : ArticleBodyReader {
    void Read(std::istream* in, size_t length) override {
      // Sizing the text anew also clears the former result, so the read of article 1, which has no
      // body, cannot pass on old text.
      text.assign(length, '\0');
      if (in) in->read(text.data(), static_cast<std::streamsize>(length));
    }
    std::string text;
  } reader;
  List().ReadBody(0, reader);
  EXPECT_EQ(reader.text, std::string(70'000, 'x'));
  List().ReadBody(1, reader);
  EXPECT_EQ(reader.text, "");
}

// Each damage is to the first block of the body that is read; a reader must never get a part.
TEST_F(Articles, ABodyIsReadWholeOrRefusedBeforeTheReaderGetsAnyOfIt) {
  StoreBody(0, std::string(2000, 'x'));
  CloseList();
  const std::string data = "00000001.dat";
  // The byte offset of the body's first block, which starts with the body length as a 32-bit
  // little-endian number.
  const size_t head = size_t{List().ItemRegion(0)} * kBlockSize;
  const std::string sound = FileBytes(data);
  const uint32_t length = LoadLe<uint32_t>(&sound[head]);
  const auto withLength = [&](uint32_t given) {
    // Works on a copy, so one damage never carries over into the next.
    std::string bytes = sound;
    StoreLe<uint32_t>(&bytes[head], given);
    return bytes;
  };
  std::optional<UnreadableSpot> unreadable;
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"a length one byte short", [&] { PutFile(data, withLength(length - 1)); }},
      {"a length one byte further", [&] { PutFile(data, withLength(length + 1)); }},
      {"a length that leaves only the overview line", [&] { PutFile(data, withLength(9)); }},
      {"a first block that cannot be read", [&] { unreadable.emplace(data, head + 100); }},
  };
  struct : ArticleBodyReader {
    void Read(std::istream* in, size_t /*length*/) override { isGiven = in != nullptr; }
    bool isGiven = false;
  } reader;
  for (const auto& [damage, make] : damages) {
    SCOPED_TRACE(damage);
    // The list is closed before the file is changed, so the read below opens the damaged file
    // afresh.
    CloseList();
    make();
    EXPECT_THROW(List().ReadBody(0, reader), XError);
    EXPECT_FALSE(reader.isGiven);
    CloseList();
    // The unreadable spot has to go before the sound bytes are put back and read again.
    unreadable.reset();
    PutFile(data, sound);
  }
  // Shows that the sound file can be read, so the failures above came from the damages.
  List().ReadBody(0, reader);
  EXPECT_TRUE(reader.isGiven);
}

TEST_F(Articles, SavedFileNoteGoesThroughItsLife) {
  const std::string note = "X-Attachment: pic.gif\r\n\r\n\r\n[Saved as file: pic.gif]\r\n";
  PutFile("pic.gif", "picture");
  List().MarkSavedAsFile(0, "pic.gif");
  List().MarkSavedAsFile(1, "pic.gif");
  auto writer = List().BeginBodyWrite(0);
  writer->Write(std::string(900, 'x'));
  // An aborted write leaves the earlier note as it was, and a note alone does not count as a body.
  List().AbortBodyWrite(0, std::move(writer));
  EXPECT_EQ(TextOf(0), note);
  EXPECT_FALSE(List().HasBody(0));
  List().EndBodyWrite(0, nullptr);
  EXPECT_EQ(TextOf(0), note + "\r\n[Sorry.  This article's body is no longer available.]\r\n");

  StoreBody(1, "again\r\n");
  // Article 1 has a body by now, so ending without a writer must not replace it with the apology.
  List().EndBodyWrite(1, nullptr);
  CloseList();
  EXPECT_TRUE(List().HasBody(1) && List().GetItem(1).saved);
  StoreBody(2, "plain");
  // Articles 0 and 1 name the same file, so the second finds it already deleted. Article 0 loses
  // its note, while article 1 keeps its body and loses just the saved state.
  List().DeleteAttachmentFiles(SetN::Of({0, 1, 2}));
  EXPECT_EQ(TakeSnapshot().count("pic.gif"), 0u);
  EXPECT_EQ(List().GetItem(0).bodyState, BodyState::HeaderOnly);
  EXPECT_FALSE(List().GetItem(1).saved);
  EXPECT_EQ(TextOf(1), "X-Attachment: pic.gif\r\nagain\r\n");
  EXPECT_EQ(TextOf(2), "plain");
  EXPECT_NO_BLOCK_LOST();
}

// The name comes from MarkSavedAsFile, not from a header line that arrives within the body.
TEST_F(Articles, PosterNeverChoosesTheSavedFile) {
  const std::string hostile = "X-Attachment: nuvel.ini\r\n\r\nbody\r\n";
  StoreBody(0, hostile);
  EXPECT_EQ(List().SavedFileName(0), "");

  List().MarkSavedAsFile(1, "pic.gif");
  StoreBody(1, hostile);
  EXPECT_EQ(List().SavedFileName(1), "pic.gif");

  const auto writer = List().BeginBodyWrite(2);
  // Marked after the write began, so the finished body replaces this note and no name remains.
  List().MarkSavedAsFile(2, "pic.gif");
  writer->Write(hostile);
  List().EndBodyWrite(2, writer.get());
  EXPECT_EQ(List().SavedFileName(2), "");
}

TEST_F(Articles, DeleteAsksAndFollowsAMergeThatComesMeanwhile) {
  // An empty selection asks nothing, which is why a single question is expected below.
  List().DeleteSelected({});
  desktop.answers = {IDNO};
  List().DeleteSelected(SetN::Of({0}));
  EXPECT_THAT(desktop.Texts(), ElementsAre("Delete the selected article(s)?"));
  EXPECT_EQ(List().Count(), 6);

  // Article 7 sorts in front while the question is open, so the selection {0, 5} must move to {1,
  // 6} to still mean articles 1 and 6.
  desktop.whileShown = [&] { Fetch({Post(7, "Early", "", 0)}); };
  List().DeleteSelected(SetN::Of({0, 5}));
  EXPECT_EQ(Outline(), "7 >2 >>3 4 5");
  // Article 2 keeps its depth but now heads its thread, and article 5 is left alone in its own.
  EXPECT_EQ(List().GetItem(1).threadPosition, ThreadPosition::First);
  EXPECT_EQ(List().GetItem(4).threadPosition, ThreadPosition::Single);
}

TEST_F(Articles, RowsExpandCollapseAndStandForTheirArticles) {
  ThreadMap collapsed;
  List().BuildThreadMap(true, collapsed);
  EXPECT_EQ(Rows(collapsed), "(0,3)(3,1)(4,2)");
  EXPECT_EQ(collapsed.Find(5).row, 2);
  EXPECT_FALSE(collapsed.Find(6).found);
  // Row 3 does not exist and is passed over.
  EXPECT_EQ(collapsed.ArticlesOf(SetN::Of({0, 2, 3})), SetN::Of({0, 1, 2, 4, 5}));
  EXPECT_EQ(collapsed.FirstArticlesOf(SetN::Of({0, 2, 3})), SetN::Of({0, 4}));

  ThreadMap expanded;
  List().BuildThreadMap(false, expanded);
  ThreadMap map = collapsed;
  // Expands from the bottom up, so the row numbers above stay valid. Each call returns the number
  // of rows added.
  EXPECT_EQ(map.Expand(2), 1);
  EXPECT_EQ(map.Expand(1), 0);
  EXPECT_EQ(map.Expand(0), 2);
  EXPECT_EQ(Rows(map), Rows(expanded));
  EXPECT_THAT(Targets(expanded.MapRowsTo(collapsed)), ElementsAre(0, 0, 0, 1, 2, 2));
  // Article 1 is a reply, yet its span leads to the whole thread: three rows become one, so two
  // go.
  EXPECT_EQ(map.Collapse(List().ThreadSize(1)), 2);
  EXPECT_EQ(Rows(map), "(0,3)(3,1)(4,0)(5,0)");
}

TEST_F(Articles, RowsKeepTheirFormAndTheirPlaceThroughAMerge) {
  Fetch({Post(7, "Orphan", "<9>", 0)});
  ThreadMap before;
  List().BuildThreadMap(true, before);
  before.Expand(3);
  ASSERT_EQ(Rows(before), "(0,1)(1,3)(4,1)(5,0)(6,0)");
  // Article 4 is dropped by the next merge.
  List().SetKeep(SetN::Of({4}), KeepState::Purge);

  Viewer().onUpdate = [&](const UpdateArg& argument) {
    ThreadMap after;
    // The first argument decides the form of new threads such as 10-11. Known ones keep theirs:
    // 1-3 stays collapsed, and 5-6 stays expanded and takes in article 8.
    List().UpdateThreadMap(false, after, *argument.mapper, before);
    EXPECT_EQ(Rows(after), "(0,3)(3,0)(4,0)(5,0)(6,2)(8,0)(9,0)");
    const ListMapper rows = List().UpdateThreadMap(true, after, *argument.mapper, before);
    EXPECT_EQ(Rows(after), "(0,3)(3,0)(4,0)(5,0)(6,2)(8,2)");
    // Old row 0 held the orphan 7, now under its parent 9 in row 4. The row of the purged article
    // 4 has no target.
    EXPECT_THAT(Targets(rows), ElementsAre(4, 0, ListMapper::kGone, 1, 2));
  };
  Fetch({Post(8, "x", "<6>"), Post(9, "Parent"), Post(10, "New"), Post(11, "y", "<10>")});
  EXPECT_EQ(Outline(), "1 >2 >>3 5 >6 >>8 9 >7 10 >11");
}

TEST_F(Articles, ViewSwitchesListsAndKnowsWhatAnEmptyOneWants) {
  List().MarkRead(0, true);
  const std::string unsaved = FileBytes("00000001.idx");
  Viewer().Attach(group);
  ArticleListView other(store.docMgr, group);
  CloseList();
  // The second view still holds the list, so nothing is written until it switches to another group
  // below.
  EXPECT_EQ(FileBytes("00000001.idx"), unsaved);
  EXPECT_EQ(other.RetrievePolicy().action, ViewEmptyAction::Nothing);

  other.Attach(store.AddGroup("alt.empty"));
  EXPECT_NE(FileBytes("00000001.idx"), unsaved);
  EXPECT_EQ(other.RetrievePolicy().action, ViewEmptyAction::Prompt);
  EXPECT_TRUE(ViewShowsNewsgroup(other));
  other.Attach(EmptyListDocId());
  EXPECT_FALSE(ViewShowsNewsgroup(other));
  // Looking at an empty group creates no files for it.
  EXPECT_EQ(TakeSnapshot().count("00000002.idx") + TakeSnapshot().count("00000002.dat"), 0u);
}

}  // namespace
}  // namespace nuvel
