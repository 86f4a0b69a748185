/*
 * Follows new articles from the choice of the range to ask for, through the buffer that collects
 * their lines, into the threaded and stored list. The Plan tests read the first number requested,
 * the Buffer tests feed lines and header passes, and the Merge tests look at threading, purging
 * and work that overlaps. A buffer comes from BeginNewArticles and changes the list when it is
 * handed to MergeNewArticles. Results are read through Outline and GetItem. The check for lost
 * blocks closes the list, so buffers and writers have to be released before it.
 */
#include "store/articles/article_index.h"
#include "store/articles/overview_line.h"
#include "store/articles/stored_group.h"
#include "store/groups/cabinet.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;
using Mode = HeaderFetchMode;

// The fixtures add nothing to StoredGroup and serve to group the tests by name.
class Plan : public StoredGroup {};
class Buffer : public StoredGroup {};
class Merge : public StoredGroup {};

TEST_F(Plan, AsksForTheRangeOfItsMode) {
  const struct {
    Mode mode;
    uint32_t first, last, seen;
    std::optional<int> headerLimit;
    // Needs 64 bits: after UINT32_MAX has been seen, the next number is 4,294,967,296.
    int64_t expected;
  } cases[] = {
      {Mode::New, 100, 2000, 0, {}, 100},
      {Mode::New, 100, 2000, 700, {}, 701},
      {Mode::New, 100, 2000, 700, 500, 1501},
      {Mode::New, 100, 400, 0, 500, 100},
      {Mode::Sample, 100, 2000, 0, 500, 1951},
      {Mode::Sample, 100, 2000, 1990, {}, 1991},
      {Mode::All, 100, 2000, 1990, 500, 100},
      {Mode::New, 1, UINT32_MAX, UINT32_MAX, {}, int64_t{UINT32_MAX} + 1},
      {Mode::All, 1, UINT32_MAX, 0, {}, int64_t{UINT32_MAX} - kMaxArticles + 1},
      {Mode::CatchUp, 100, 2000, 0, {}, 2001},
  };
  // With 700 seen and a limit of 500, New starts at 2000 - 500 + 1 = 1501, as that lies above 701.
  // Sample takes the last 50, from 1951, or fewer if 1990 has been seen.
  for (const auto& c : cases) {
    EditProps([&](GroupProps& props) {
      props.highestNumber = c.seen;
      props.retrieving.limitHeaders = c.headerLimit.has_value();
      props.retrieving.headerLimit = c.headerLimit.value_or(1);
    });
    EXPECT_EQ(List().BeginNewArticles(c.mode, c.first, c.last)->FirstRequested(), c.expected);
    // CatchUp moves the highest number at once, without any merge. The other modes leave it alone
    // at this point.
    EXPECT_EQ(List().GetHighestNumber(), c.mode == Mode::CatchUp ? c.last : c.seen);
  }
}

TEST_F(Plan, StoredArticlesTakeRoomOnlyOnce) {
  Fetch({Post(1, "a"), Post(9000, "b"), Post(9001, "c")});
  // Alone, the range would start at 501 and hold kMaxArticles numbers. The stored article 1 takes
  // one of the places, hence 502, while 9000 and 9001 are part of the range and cost nothing
  // extra.
  const uint32_t last = kMaxArticles + 500;
  // Article 1 lies below the range, and so shortens it.
  EXPECT_EQ(List().BeginNewArticles(Mode::All, 1, last)->FirstRequested(), 502);
}

TEST_F(Buffer, IgnoresBadRepeatedStoredAndSurplusLines) {
  Fetch({Post(2, "stored")});
  // The range has three numbers, and 1, 3 and 4 fill it. The stored article 2 takes no place in
  // the buffer, and 5 finds no room.
  const auto buffer = List().BeginNewArticles(Mode::All, 1, 3);
  // 4294967297 would turn into 1 if it were cut to 32 bits, and would then keep the real article 1
  // out.
  for (const char* line :
       {"", "x\tbad", "0\tbad", "-4\tbad", "4x\tbad", "4294967297\tbad", "2\tagain", "1\tfirst",
        "1\trepeated", "3\t\tBob\tno date", "4\tlast", "5\tsurplus"}) {
    buffer->AddOverviewLine(line);
  }
  List().MergeNewArticles(*buffer, true);
  // Article 2 has a date almost a day back. The others came without one and got the clock's time,
  // so their numbers decide.
  ASSERT_EQ(Outline(), "2 1 3 4");
  EXPECT_EQ(List().GetItem(0).subject, "stored");
  EXPECT_EQ(List().GetItem(1).subject, "first");
  EXPECT_EQ(List().GetItem(2).subject, "");
  EXPECT_EQ(List().GetItem(2).author, "Bob");
  EXPECT_EQ(List().GetItem(2).date, FakeClock::kStart);
  EXPECT_EQ(List().GetHighestNumber(), 4u);
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Buffer, TakesEachNumberOnceInAnyOrder) {
  const auto buffer = List().BeginNewArticles(Mode::All, 1, 9);
  for (const char* line : {"5\tfive", "3\tthree", "5\tagain", "3\tagain", "7\tseven", "5\t"}) {
    buffer->AddOverviewLine(line);
  }
  EXPECT_EQ(buffer->Count(), 3);
  // Indexes follow the order of arrival and not the numbers: 5 is at 0, 3 at 1 and 7 at 2.
  EXPECT_EQ(buffer->IndexOf(3), 1);
  EXPECT_EQ(buffer->IndexOf(4), std::nullopt);
}

TEST_F(Buffer, LongLineLosesOldReferencesThenTextsButKeepsItsPlaceInTheThread) {
  std::string references;
  // These references come to 4,290 bytes, more than a line may keep.
  for (int i = 0; i < 400; ++i) references += FormatWhole("<old%d@x> ", i);
  MadeUpArticle huge = Post(3, std::string(3000, 's'), references + "<2>");
  huge.author = std::string(3000, 'a');
  MadeUpArticle absurd = Post(4, "absurd", "<1>");
  absurd.messageId = std::string(3000, 'm');
  Fetch({Post(1, "root"), Post(2, "deep", references + "<1>"), huge, absurd});

  ASSERT_EQ(Outline(), "1 >2 >>3 >4");
  const ArticleItem deep = List().GetItem(1);
  EXPECT_EQ(deep.subject, "deep");
  // The oldest references went first, up to some point in the two hundreds, or from <2> to <29>,
  // and the parent at the end stayed.
  EXPECT_THAT(deep.references, StartsWith("<old2"));
  EXPECT_THAT(deep.references, EndsWith("<old399@x> <1>"));
  const ArticleItem cut = List().GetItem(2);
  // Once the old references are gone, the subject and the author are cut alike. Two times 1,018
  // bytes and the six of <3><2> make 2,042.
  EXPECT_EQ(cut.subject + cut.author, std::string(1018, 's') + std::string(1018, 'a'));
  EXPECT_EQ(cut.messageId + cut.references, "<3><2>");
  // An id too long to be one gives way to the texts and the last reference.
  const ArticleItem absurdItem = List().GetItem(3);
  EXPECT_EQ(absurdItem.subject + "|" + absurdItem.references, "absurd|<1>");
  // The cut id fills exactly what the other fields leave over.
  EXPECT_EQ(absurdItem.messageId.size() + absurdItem.subject.size() + absurdItem.author.size() +
                absurdItem.references.size(),
            OverviewLine::kMaxLength - OverviewLine::kMinLength);
}

// An id of 2,000 bytes at the end of the references once cut the subject and the author short.
TEST_F(Buffer, ReferencesTooLongToBeMessageIdsAreLeftOut) {
  // The length includes both angle brackets, so the cases at 250 and 251 bytes lie on either side
  // of the limit.
  const auto id = [](size_t length) { return "<" + std::string(length - 2, 'i') + ">"; };
  const struct {
    std::string references;
    std::string kept;
  } cases[] = {
      {"<1> " + id(2000), "<1>"},
      {"<1> " + id(250), "<1> " + id(250)},
      {"<1> " + id(251), "<1>"},
      {"<1>  " + id(251) + " <0>", "<1> <0>"},
      {id(251), ""},
  };
  uint32_t number = 1;
  Fetch({Post(number, "root")});
  for (const auto& c : cases) {
    // The subject and the author hold words that look like headers of their own, and must come
    // back unchanged.
    MadeUpArticle post = Post(++number, "hi Newsgroups: all", c.references);
    post.author = "x@y Bcc: other@example.org";
    Fetch({post});
    // Each post is a minute later than the one before and is either the last reply or the last
    // root, so it stands at the end.
    const ArticleItem item = List().GetItem(List().Count() - 1);
    EXPECT_EQ(item.subject + "|" + item.author, "hi Newsgroups: all|x@y Bcc: other@example.org");
    EXPECT_EQ(item.references, c.kept);
  }
  // Article 6 lost its only reference and so starts a thread.
  EXPECT_EQ(Outline(), "1 >2 >3 >4 >5 6");
}

TEST_F(Buffer, HeaderPassesFindTheirArticlesInAnyOrder) {
  const auto buffer = List().BeginNewArticles(Mode::All, 1, 9);
  // Sends one header's lines to one method of the buffer. The cursor is set back first, since each
  // pass starts again at the first article.
  const auto pass = [&](void (NewArticlesBuf::*take)(std::string_view),
                        std::initializer_list<const char*> lines) {
    buffer->RewindCursor();
    for (const char* line : lines) ((*buffer).*take)(line);
  };
  // The subject pass comes first and brings the articles in. The later passes only fill in
  // articles that exist, so the author of 7 is dropped.
  pass(&NewArticlesBuf::AddSubjectLine,
       {"1 Tab\there ", "2 RE:re:  word  ", "2 again", "3 c", "4"});
  pass(&NewArticlesBuf::SetAuthorLine, {"2 wrong", "1 A\tB", "7 nobody", "2 Bob"});
  // The number is 2 to the power of 30 plus 7, and 7 is what comes back.
  pass(&NewArticlesBuf::SetLinesLine, {"2 1073741831"});
  pass(&NewArticlesBuf::SetDateLine, {"1 1 Feb 2026 00:00 GMT", "3 3 Feb 2026 00:00 GMT"});
  pass(&NewArticlesBuf::SetMessageIdLine, {"1 <1>", "2 <2>", "3 <3>"});
  // The first references given for article 2 stay, and text without an id, as for article 1,
  // counts as none.
  pass(&NewArticlesBuf::SetReferencesLine, {"2 <0>\t<1>", "2 <3>", "1 (none)"});
  // Finish follows the last pass and comes before the merge. Article 4, which had nothing but its
  // number, is not in the list afterwards.
  buffer->Finish();
  List().MergeNewArticles(*buffer, true);

  ASSERT_EQ(Outline(), "1 >2 3");
  const auto fields = [&](int index) {
    const ArticleItem item = List().GetItem(index);
    return FormatWhole("%s|%s|%s|%s|%d", item.subject, item.author, item.messageId, item.references,
                       item.lines);
  };
  EXPECT_EQ(fields(0), "Tab here|A B|<1>||0");
  EXPECT_EQ(fields(1), "Re: word|Bob|<2>|<0> <1>|7");
  EXPECT_EQ(fields(2), "c||<3>||0");
}

TEST_F(Buffer, KeepsTheNewestArticlesWhenItsRoomWasTakenMeanwhile) {
  {
    const auto buffer =
        Receive({Post(1, "a"), Post(2, "b"), Post(3, "c"), Post(4, "d"), Post(5, "e")});
    // Indexes 0 and 3 are left out, which leaves articles 2, 3 and 5. There is room for two, so 2,
    // the oldest, has to go.
    const std::vector<ArticleRec>& records = buffer->BeginMerge(SetN::Of({0, 3}), 2).records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].number, 3u);
    EXPECT_EQ(records[1].number, 5u);
  }
  // The buffer is gone by now, and the check after this fetch shows that the articles left out
  // gave back their blocks.
  Fetch({Post(6, "f")});
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Merge, ThreadsByReferencesThenBySubject) {
  const struct {
    Posts posts;
    const char* outline;
  } cases[] = {
      {{Post(1, "a"), Post(2, "b", "<9> <1>"), Post(3, "c", "<2> <9> junk")}, "1 >2 >>3"},
      {{Post(1, "a"), Post(2, "b", "1>"), Post(3, "c", "<3>")}, "1 2 3"},
      {{Post(1, "a"), Post(2, "RE: re:a ", "<9>"), Post(3, "A")}, "1 >2 3"},
      {{Post(1, "a", "", 5), Post(2, "a", "", 5)}, "1 2"},
      {{Post(1, "a", "", 3), Post(2, "a", "", 2), Post(3, "a", "", 1), Post(4, "a")},
       "3 >2 >>1 >4"},
      {{Post(1, "a"), Post(2, "b", "<1>", 7), Post(3, "c", "<1>", 7), Post(4, "d", "<1>")},
       "1 >4 >3 >2"},
      {{Post(1, "a", "<4>"), Post(2, "b", "<4>", 9), Post(3, "c", "<2>"), Post(4, "d", "<3>")},
       "3 >4 >>1 >>2"},
  };
  // In the fifth case 1 joins 2 and then 2 joins 3, so that 4 finds only 3 as a root. In the last
  // one 2, 4 and 3 form a cycle, which is cut at 3, its earliest member. Article 1 is earlier but
  // only hangs on the cycle.
  for (const auto& c : cases) {
    // The cases use the same numbers, and stored articles would not be taken again.
    List().Clear();
    Fetch(c.posts);
    EXPECT_EQ(Outline(), c.outline);
  }
}

// Read as signed 32 bits, the stamps after 2038-01-19 03:14:07 GMT were dates in 1901 to 1970.
TEST_F(Merge, DatesAfterTwoThousandThirtyEightSortPurgeAndReopenAsThemselves) {
  constexpr int64_t kLastSigned = 2'147'483'647;
  constexpr int64_t kJune2040 = 2'222'164'806;
  constexpr int64_t kDay = 86'400;
  clock.SetUtcSeconds(kJune2040);
  const auto dated = [](uint32_t number, int64_t date) {
    MadeUpArticle post = Post(number, FormatWhole("s%u", number));
    post.date = date;
    return post;
  };
  // Article 2 is one second past the signed range and 5 has the largest unsigned 32-bit value. The
  // subjects differ, so only the dates set the order.
  Fetch({dated(1, kJune2040 - 2 * kDay), dated(2, kLastSigned + 1), dated(3, kLastSigned),
         dated(4, kJune2040 - 40 * kDay), dated(5, 0xFFFF'FFFF)});
  EXPECT_EQ(Outline(), "3 2 4 1 5");
  // Makes the next call read the dates back from the file.
  CloseList();
  EXPECT_EQ(List().GetItem(1).date, kLastSigned + 1);
  EXPECT_EQ(List().GetItem(3).date, kJune2040 - 2 * kDay);

  EditProps([](GroupProps& props) {
    props.purging.purgeHeaders = true;
    props.purging.headerMode = HeaderPurge::Older;
    props.purging.headerDays = 30;
  });
  // Purging is part of a merge, so an empty fetch is enough. Articles 3, 2 and 4 are more than 30
  // days old, 4 by ten days, while 5 lies in the future.
  Fetch({});
  EXPECT_EQ(Outline(), "1 5");
}

TEST_F(Merge, LongChainAndLongCycleNeedNoRecursion) {
  Posts ring;
  for (uint32_t n = 1; n <= 5000; ++n) {
    // Each article answers the one before and the first answers the last. The cycle is cut at
    // article 1, which leaves a chain of 5,000.
    ring.push_back(Post(n, "s", FormatWhole("<%u>", n == 1 ? 5000 : n - 1)));
  }
  Fetch(ring);
  EXPECT_EQ(List().ThreadSize(4999), (ThreadSpan{5000, 0}));
  EXPECT_EQ(List().GetItem(14).depth, 14);
  // The depth shown stops at 15, though the article is 4,999 levels down.
  EXPECT_EQ(List().GetItem(4999).depth, 15);
  Fetch({Post(5001, "s", "<5000>")});
  EXPECT_EQ(List().ArticleNumber(5000), 5001u);
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Merge, WithNothingNewMarksReadAndPicksUpWatchedBodiesOnce) {
  Fetch({Post(1, "a"), Post(2, "b")});
  List().SetThreadWatch(SetN::Of({1}), WatchState::Watched);
  List().Flush();
  const std::string index = FileBytes("00000001.idx");
  // Drops the hints so far, so that the next Take shows those of the empty fetch alone.
  Viewer().Take();
  Fetch({});
  EXPECT_THAT(Viewer().Take(), ElementsAre("repaint", "1/1"));
  EXPECT_EQ(List().FindNextUnread(0), std::nullopt);
  // The empty fetch marked the articles read and asked for a body, yet the index on disk still has
  // the same bytes.
  EXPECT_EQ(FileBytes("00000001.idx"), index);

  // Asks for nothing, as the body of article 2 is already on its way. Article 3 then joins the
  // watched thread and is requested on its own, which makes two requests.
  Fetch({});
  Fetch({Post(3, "c", "<2>")});
  ASSERT_EQ(store.online.bodyRequests.size(), 2u);
  EXPECT_EQ(store.online.bodyRequests[0].articles, SetN::Of({1}));
  EXPECT_EQ(store.online.bodyRequests[1].articles, SetN::Of({2}));
}

TEST_F(Merge, DiscardedArticlesAreFreedAndTakeNoPart) {
  Fetch({Post(1, "gone"), Post(4, "a", "<2>"), Post(5, "b", "<3>")});
  // With false the new articles are thrown away, so 4 finds no parent in 2. The range starts at 2,
  // though, and article 1, which lies below it, still goes.
  List().MergeNewArticles(*Receive({Post(2, "a"), Post(3, std::string(900, 'b'))}, 2), false);
  EXPECT_EQ(Outline(), "4 5");
  EXPECT_EQ(List().GetHighestNumber(), 5u);
  // The buffer is dropped at once, and must free its articles without ever having met the list.
  Receive({Post(6, "never merged")});
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Merge, BodyBeingWrittenSurvivesAPurgeAndADelete) {
  EditProps([](GroupProps& props) { props.purging.headerMode = HeaderPurge::All; });
  Fetch({Post(5, "purged"), Post(6, "wanted")});
  List().RetrieveBodies(SetN::Of({1}), true);
  // The article now has a purge mark and a group rule against it, and only the running retrieval
  // keeps it.
  List().SetKeep(SetN::Of({1}), KeepState::Purge);
  auto writer = List().BeginBodyWrite(1);
  writer->Write(std::string(2000, 'x'));
  Fetch({Post(1, "a"), Post(2, "b"), Post(3, "c")});
  // Index 3 is article 6, whose body is still being written, so only article 1 is deleted.
  List().DeleteSelected(SetN::Of({0, 3}));
  ASSERT_EQ(Outline(), "2 3 6");
  EXPECT_EQ(List().GetItem(2).bodyState, BodyState::Retrieving);

  writer->Write("end");
  // The article has moved from index 1 to 2 since the writer was opened, and the end of the
  // writing must name its present place.
  List().EndBodyWrite(2, writer.get());
  writer.reset();
  EXPECT_EQ(TextOf(2), std::string(2000, 'x') + "end");
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Merge, OverlappingFetchesStoreEachArticleOnce) {
  // This buffer is filled before article 2 is stored by another fetch, so the repetition can only
  // be found when it is merged.
  auto slow = Receive({Post(1, "a"), Post(2, "b")});
  Fetch({Post(2, "b"), Post(3, "c")});
  List().MergeNewArticles(*slow, true);
  EXPECT_EQ(Outline(), "1 2 3");
  // Merging the same buffer again adds nothing and must not count as a new fetch either.
  List().MergeNewArticles(*slow, true);
  EXPECT_TRUE(List().GetItem(0).unread) << "the second merge marked it read";
  slow.reset();
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(Merge, GroupDeletedUnderItsTasksLeavesNoFiles) {
  Fetch({Post(1, "a")});
  {
    // The buffer and the writer are both open when the group is deleted, and both are used
    // afterwards.
    const auto buffer = Receive({Post(2, "b")});
    const auto writer = List().BeginBodyWrite(0);
    View groups(store.docMgr, CabinetDocId(kAllGroupsCabinet));
    static_cast<Cabinet*>(groups.GetDocument())->DeleteGroups(SetN::Of({0}));
    writer->Write(std::string(2000, 'x'));
    // With kGone the body has no article to go to.
    List().EndBodyWrite(ListMapper::kGone, writer.get());
    List().MergeNewArticles(*buffer, true);
  }
  EXPECT_EQ(List().Count(), 0);
  CloseList();
  // The count covers both files, and neither may come back when the list is closed.
  EXPECT_EQ(TakeSnapshot().count("00000001.idx") + TakeSnapshot().count("00000001.dat"), 0u);
  EXPECT_THAT(desktop.Texts(), IsEmpty());
}

}  // namespace
}  // namespace nuvel
