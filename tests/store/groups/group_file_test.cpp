/*
 * Tests the group list together with its files: the names in groups.dat, the records in
 * groups.idx, the .bak copies and the .tmp files of a rebuild. Tests change the list through
 * Groups() or Refresh and read it through Rows, where "*" marks a subscribed group, "+" a new one
 * and ":n" its unread articles. CloseGroups ends the open list, so that the next access reads the
 * files again, and files are put in place or replaced after it. Disk faults are raised at one file
 * operation after another, to show that a change is kept either whole or not at all.
 */
#include <filesystem>

#include "core/base/bytes.h"
#include "core/base/xerror.h"
#include "core/settings/settings.h"
#include "store/articles/article_file.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_store_fixture.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/made_up_groups.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum ExtinctGroupMode;

class GroupFileTest : public GroupStoreFixture {
 protected:
  int ArticlesIn(std::string_view group) {
    // The view is a temporary, so the article list is released again when the statement ends. A
    // longer hold would keep the files of the group in use.
    return ArticleListView(docMgr, GroupListId(docMgr, group)).List().Count();
  }
  GroupProps PropsOf(std::string_view group) {
    return ArticleListView(docMgr, GroupListId(docMgr, group)).List().GetGroupProps();
  }
  int LastUpdate() { return GroupFile::LastUpdate(false).EpochSeconds(); }
  static bool Exists(const char* path) { return std::filesystem::exists(path); }

  // The list is "a", "bb", "ccc", all with articles; `change` drops "a" and leaves `after`.
  void ExpectBeforeOrAfterAtEveryFault(const std::function<void()>& change, const Names& after);
};

TEST_F(GroupFileTest, FilesHaveTheirExactBytes) {
  Refresh({"comp.misc", "Alt.b"});
  // Sets alt.a ahead of the other two, as case doesn't count in the order, and moves the list of
  // the first refresh into the .bak files.
  Refresh({"alt.a"});
  Groups().Subscribe(SetN::Of({2}), true);
  Groups().SetHasMarked(1, true);
  Groups().SetUnreadCount(1, 70'000);
  Groups().SetHighestNumber(2, 0x01020304);

  EXPECT_EQ(FileBytes("groups.dat"), "alt.a\r\nAlt.b\r\ncomp.misc\r\n");
  EXPECT_EQ(FileBytes("groups.idx"), Hex("00000041 00000000 03000005 0000 0000 "
                                         "07000021 00000000 01000005 FFFF 0000 "
                                         "0E000081 04030201 02000009 0000 0000"));
  EXPECT_EQ(FileBytes("grpdat.bak"), "Alt.b\r\ncomp.misc\r\n");
  // The earlier list had two groups, at 16 bytes for each record.
  EXPECT_EQ(FileBytes("grpidx.bak").size(), 32u);
}

// The index of a group whose every one of `count` articles is unread.
std::string IndexOfUnreadArticles(int count) {
  std::string header = Hex("00000000 FFFFFFFF 00000000") + std::string(20, '\0');
  // Offset 8 lies in the header's last four bytes, which were left zero for this.
  StoreLe<int32_t>(&header[8], count + 1);
  // One bit stands for each article, behind a 16-bit count of bytes. The number of articles must
  // therefore be a multiple of 8 and at most 524,280. For 100,000 that makes 12,500 bytes.
  std::string unread = Hex("0000") + std::string(static_cast<size_t>(count) / 8, '\xFF');
  StoreLe<uint16_t>(&unread[0], static_cast<uint16_t>(count / 8));
  return header + std::string(size_t{32} * count, '\0') + GroupProps().Encode() + unread +
         Hex("0000 0000 0000 0000 0000 0000");
}

TEST_F(GroupFileTest, UnreadCountsBeyondTheStoredFieldAreShownWhole) {
  Refresh({"big", "huge", "none"});
  // The field in the record has 16 bits. While the list stays open the larger counts are known in
  // full, and only the file holds the cut value.
  Groups().SetUnreadCount(0, 100'000);
  Groups().SetUnreadCount(1, 400'000);
  Groups().SetUnreadCount(2, 65'535);
  EXPECT_THAT(Rows(), ElementsAre("big:100000", "huge:400000", "none:65535"));
  EXPECT_EQ(FileBytes("groups.idx").substr(12, 2), Hex("FFFF"));

  // After a new start, the count of a shown group comes from its own index.
  CloseGroups();
  PutFile(ArticleFile::FileName(1, "idx"), IndexOfUnreadArticles(100'000));
  // The index breaks off after 100 bytes, so no count can be had from it and the 65,535 of the
  // record is shown. The third group has no index at all and ends the same way.
  PutFile(ArticleFile::FileName(2, "idx"), IndexOfUnreadArticles(400'000).substr(0, 100));
  EXPECT_THAT(Rows(), ElementsAre("big:100000", "huge:65535", "none:65535"));
}

TEST_F(GroupFileTest, AListThatCannotBeReadIsNotTakenForAShorterOne) {
  Refresh({"a", "bb", "ccc"});
  Groups().Subscribe(SetN::Of({2}), true);
  CloseGroups();
  // Offset 4 falls into the name "bb" and offset 40 into the third record, so in both files a
  // readable part comes before the fault.
  for (const auto& [path, spot] : {std::pair("groups.dat", 4), std::pair("groups.idx", 40)}) {
    // The fault lasts for one pass. The rows after the loop show that the failed openings did not
    // cut the files down.
    const UnreadableSpot unreadable(path, spot);
    EXPECT_THROW(Groups(), XError) << path;
  }
  EXPECT_THAT(Rows(), ElementsAre("a", "bb", "ccc*"));
}

TEST_F(GroupFileTest, OlderRecordsAreConvertedEvenAfterAConversionThatWasCutShort) {
  clock.SetUtcSeconds(0x30000000);
  // A refresh with no groups still records the time, so the last update is 0x30000000 when the
  // older records are read.
  Refresh({});
  CloseGroups();
  PutFile("groups.dat", "a\r\nb\r\nc\r\nd\r\n");
  PutFile("groups.idx", Hex("00000001 09000000 01000001 0200 0000 "
                            "03000080 FFFFFF2F 02000001 0580 0000 "
                            "06000000 00000030 03000001 FFFF 0000 "
                            "09000000 01000030 04000001 FF7F 0000"));
  EXPECT_THAT(Rows(), ElementsAre("a:2", "b*!:5", "c+", "d+:32767"));
  // The first record comes back byte for byte, while the second has been rewritten.
  EXPECT_EQ(FileBytes("groups.idx").substr(0, 32), Hex("00000001 09000000 01000001 0200 0000 "
                                                       "030000A1 00000000 02000001 0500 0000"));
}

TEST_F(GroupFileTest, AGroupIsNewFromItsFirstListingUntilTheNextRefresh) {
  EXPECT_EQ(LastUpdate(), 0);
  // Returns how many groups were added. Those of the very first listing are not shown as new.
  EXPECT_EQ(Refresh({"b", "d"}), 2);
  EXPECT_THAT(Rows(), ElementsAre("b", "d"));
  // The repeated c is counted and listed once.
  EXPECT_EQ(Refresh({"c", "b", "c"}), 1);
  EXPECT_THAT(Rows(), ElementsAre("b", "c+", "d"));
  Refresh({"a"});
  EXPECT_THAT(Rows(), ElementsAre("a+", "b", "c", "d"));

  clock.Advance(5000);
  // An empty listing drops nothing, even with DropAll, but it ends the newness of a and records
  // the time.
  EXPECT_EQ(Refresh({}, DropAll), 0);
  CloseGroups();
  EXPECT_THAT(Rows(), ElementsAre("a", "b", "c", "d"));
  // The clock was moved by 5,000 milliseconds.
  EXPECT_EQ(LastUpdate(), FakeClock::kStart + 5);
  EXPECT_EQ(GroupFile::LastUpdate(true).EpochSeconds(), 0);
}

TEST_F(GroupFileTest, NamesAreOneWordOfAtMost255BytesAndKeepTheirCase) {
  NewGroupsBuf buffer;
  // The first two lines hold no word and add nothing. In the others the name ends at the first
  // white space, so that neither the numbers nor the text after the line break get into it.
  for (const char* line : {"", " \t\r", "  news.a\t1 2", "News.A", "x\nQUIT"}) {
    buffer.AddListLine(line);
  }
  // Cut to 255 bytes, but its subscription and its highest number stay.
  buffer.AddGroup(std::string(300, 'z'), true, 77);
  // The name is in the buffer already, so the second entry is dropped along with its subscription.
  buffer.AddGroup("news.a", true, 0);
  Progress unseen;
  Groups().MergeNewGroups(buffer, ZonedTime::NowGMT(), Keep, unseen);

  EXPECT_THAT(Rows(), ElementsAre("News.A", "news.a", "x", std::string(255, 'z') + "*"));
  EXPECT_EQ(Groups().GetHighestNumber(3), 77u);
  // Two names differ only in case, and the one that matches exactly is found. X has no exact match
  // and finds x.
  EXPECT_EQ(Groups().FindByName("news.a"), 1);
  EXPECT_EQ(Groups().FindByName("X"), 2);
  EXPECT_EQ(Groups().FindByName("news"), std::nullopt);
}

TEST_F(GroupFileTest, TheModeDecidesWhichExtinctGroupsGo) {
  AddGroups(docMgr, {"empty", "full", "listed"}, true);
  AddUnreadArticles(docMgr, "full", 2);
  NoticeLog log(docMgr, GroupFileDocId());

  Refresh({"listed"}, Keep);
  EXPECT_THAT(Rows(), ElementsAre("empty*", "full*:2", "listed*"));
  // The group "empty" has no articles and goes. The other unlisted group has two and stays.
  Refresh({"listed", "g"}, DropEmpty);
  EXPECT_THAT(Rows(), ElementsAre("full*:2", "g+", "listed*"));
  EXPECT_EQ(ArticlesIn("full"), 2);
  Refresh({"listed"}, DropAll);
  EXPECT_THAT(Rows(), ElementsAre("listed*"));
  EXPECT_FALSE(Exists("00000002.idx") || Exists("00000002.dat"));
  // Each notice has one entry for each group of the list before it: in the second, "empty" is
  // gone, "full" moves to 0, and "listed" stays at 2, because g came in between.
  EXPECT_THAT(log.Take(), ElementsAre("map 0 1 2", "map -1 0 2", "map -1 -1 0"));
}

TEST_F(GroupFileTest, DeletingMovesTheOthersUpAndForgetsEarlierSearches) {
  Refresh({"a.x", "bb", "c.x"});
  Groups().SetUnreadCount(2, 1);
  EXPECT_EQ(Groups().FindMatching(".X"), SetN::Of({0, 2}));
  EXPECT_EQ(Groups().NextWithUnread(0), 2);

  // There is no group 99, and the index is passed over.
  Groups().DeleteGroups(SetN::Of({0, 99}));
  EXPECT_EQ(FileBytes("groups.dat"), "bb\r\nc.x\r\n");
  // Asks the same as before the deletion. A remembered answer would still give 0 and 2.
  EXPECT_EQ(Groups().FindMatching(".X"), SetN::Of({1}));
  EXPECT_EQ(Groups().NextWithUnread(0), 1);

  Groups().DeleteGroups(SetN::Of({0, 1}));
  CloseGroups();
  EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(GroupFileTest, ANewGroupNeverInheritsTheStoreOfADeletedOne) {
  Refresh({"a", "orphaned", "shown"});
  AddUnreadArticles(docMgr, "orphaned", 3);
  const DirectorySnapshot withStore = TakeSnapshot();
  // Keeps one of the two lists open while its group is deleted.
  const ArticleListView stillShown(docMgr, GroupListId(docMgr, "shown"));
  Groups().DeleteGroups(SetN::Of({1, 2}));
  // Puts the files of the deleted group back, as if they had never been removed.
  for (const char* file : {"00000002.idx", "00000002.dat"}) PutFile(file, withStore.at(file));

  Refresh({"newcomer"});
  EXPECT_EQ(ArticlesIn("newcomer"), 0);
  // The ids 1 to 3 have been given out. None is used again, though two of their groups are gone,
  // so the files put back belong to nobody.
  EXPECT_EQ(GroupListId(docMgr, "newcomer").name1, 4);
}

TEST_F(GroupFileTest, IdsStartOverBehindTheLargest) {
  PutFile("groups.dat", "a\r\nb\r\n");
  PutFile("groups.idx", Hex("00000001 00000000 01000001 00000000 "
                            "03000001 00000000 FFFFFF01 00000000"));
  Refresh({"c"});
  // The new id is not larger than all others: counting has started again from the bottom.
  EXPECT_EQ(GroupListId(docMgr, "c").name1, 2);
}

TEST_F(GroupFileTest, WhatHappensBehindTheProgressDialogIsNotLost) {
  // Runs the given events at each progress report, and so in the middle of the merge.
  struct Interrupting : Progress {
    explicit Interrupting(std::function<void()> events) : events(std::move(events)) {}
    void SetProgress(int64_t, int64_t) override { events(); }
    std::function<void()> events;
  };
  Refresh({"b", "busy", "doomed"});
  int reports = 0;
  Refresh({"a", "b", "busy"}, Keep, Interrupting([&] {
            // Looks the group up by name each time, as its index may have moved.
            Groups().SetUnreadCount(*Groups().FindByName("busy"), ++reports);
            if (reports == 2) Groups().DeleteGroups(SetN::Of({2}));
            // Also gives up the test's own hold on the list while the merge is still working on
            // it.
            CloseGroups();
          }));
  // The count set at the last report has survived the merge. The deleted group stays away,
  // although Keep would have held on to an unlisted one.
  EXPECT_THAT(Rows(), ElementsAre("a+", "b", FormatString("busy:%d", reports)));
}

TEST_F(GroupFileTest, AListBeyondTheFormatIsRefusedAndTheOldOneStays) {
  // A name of 255 bytes and its line end take 257 bytes, so 65,280 of them fit into 2 to the power
  // of 24 and leave 256 over. The old name needs 257, one byte too many.
  constexpr int kMostLongNames = (1 << 24) / 257;
  Refresh({"old." + std::string(251, 'o')});
  const DirectorySnapshot before = TakeSnapshot();
  const int lastUpdate = LastUpdate();
  clock.Advance(5000);
  NewGroupsBuf buffer;
  const auto merge = [&] {
    Progress unseen;
    Groups().MergeNewGroups(buffer, ZonedTime::NowGMT(), Keep, unseen);
  };
  const std::string tail(255, 'x');
  // The names are cut to 255 bytes. The number stands in front, so they still differ after the
  // cut.
  for (int i = 0; i < kMostLongNames; ++i) buffer.AddListLine(std::to_string(100'000 + i) + tail);
  EXPECT_THROW(merge(), XError) << "too long only with the old name";
  buffer.AddListLine(tail);
  // The buffer took no further name.
  EXPECT_EQ(buffer.Count(), kMostLongNames);
  EXPECT_THROW(merge(), XError);

  // The clock has moved on by five seconds, so a refresh that recorded its time would show here.
  EXPECT_TRUE(TakeSnapshot() == before);
  EXPECT_EQ(LastUpdate(), lastUpdate);
}

TEST_F(GroupFileTest, DamagedRecordsAreBlankAndGoWithTheNextRebuild) {
  PutFile("groups.dat", "aa\r\nb b\r\ncc\r\ndd\r\nee\r\nff\r\ngg\r\nh");
  PutFile("groups.idx", Hex("00000081 00000000 01000002 00000000 "
                            "04000081 00000000 02000003 00000000 "  // A blank in the name.
                            "09000081 00000000 03000006 00000000 "  // Two lines.
                            "0E000081 00000000 04000001 00000000 "  // Half a line.
                            "FFFFFF81 00000000 050000FF 00000000 "  // Beyond the names.
                            "15000081 00000000 01000002 00000000 "  // The id of "aa".
                            "19000001 00000000 07000002 00000000 "
                            "1D000001 00000000 08000005 00000000 "  // Cut off.
                            "0102"));
  // A damaged record keeps its row with a blank name, so that the groups behind it keep their
  // indexes. The eighth record, whose name has no line end, gives no row.
  EXPECT_THAT(Rows(), ElementsAre("aa*", "*", "*", "*", "*", "ff*", "gg"));
  // The blank rows show a star, but they don't count as subscribed.
  EXPECT_EQ(Groups().SubscribedSet(), SetN::Of({0, 5}));
  AddUnreadArticles(docMgr, "aa", 1);

  // The blank rows go as ff does, while aa keeps its articles even though a damaged record carried
  // the same id.
  Refresh({"aa", "gg"}, DropAll);
  EXPECT_THAT(Rows(), ElementsAre("aa*:1", "gg"));
  EXPECT_EQ(ArticlesIn("aa"), 1);
}

TEST_F(GroupFileTest, NeitherAHugeIndexNorAStrayTemporaryFileIsBelieved) {
  Refresh({"a", "b"});
  CloseGroups();
  // Makes the file 8 GiB long without writing that much. The number of rows must not be taken from
  // its size.
  std::filesystem::resize_file("groups.idx", int64_t{1} << 33);
  PutFile("grpidx.tmp", std::string(48, 'x'));
  EXPECT_THAT(Rows(), ElementsAre("a", "b"));
  // The stray file is removed when the list is opened.
  EXPECT_FALSE(Exists("grpidx.tmp"));
}

void GroupFileTest::ExpectBeforeOrAfterAtEveryFault(const std::function<void()>& change,
                                                    const Names& after) {
  Refresh({"a", "bb", "ccc"});
  for (const char* group : {"a", "bb", "ccc"}) AddUnreadArticles(docMgr, group, 1);
  const Names before = Rows();
  CloseGroups();
  // Stays empty until the list has been opened. A fault before that leaves no rows in memory, and
  // the files must then hold the old list.
  std::optional<Names> inMemory;
  ForEveryFileFault(
      [&] {
        // The last update is set back for each round, so that a value other than 0 can only come
        // from this round's change.
        SetStringSetting(SettingId::GroupsLastUpdate, "");
        inMemory.reset();
        // Opens the list ahead of the change, so that a fault in opening can be told from one in
        // the change.
        Groups();
        inMemory.emplace();
        change();
      },
      [&](bool raised) {
        // Takes the rows as they stand in memory after the fault. Closing and reading again must
        // then give the same rows from the files.
        if (inMemory) inMemory = Rows();
        CloseGroups();
        const Names rows = Rows();
        EXPECT_EQ(rows, inMemory.value_or(before));
        EXPECT_EQ(ArticlesIn("bb"), 1);
        // If the fault was reported and the old list is still there, the articles of the dropped
        // group and the old time must be there too. In all other cases the change must be
        // complete.
        if (raised && rows == before) {
          EXPECT_EQ(ArticlesIn("a"), 1);
          EXPECT_EQ(LastUpdate(), 0);
        } else {
          EXPECT_EQ(rows, after);
        }
        EXPECT_FALSE(Exists("grpdat.tmp") || Exists("grpidx.tmp"));
        // The check has opened the list again, and the next round needs the files closed.
        CloseGroups();
      });
}

TEST_F(GroupFileTest, RebuildLeavesTheListBeforeOrAfterAtEveryFault) {
  ExpectBeforeOrAfterAtEveryFault(
      [&] {
        // Drops a, adds b and keeps the other two, so one rebuild has both kinds of change to
        // carry out.
        Refresh({"ccc", "bb", "b"}, DropAll);
      },
      {"b+", "bb:1", "ccc:1"});
}

TEST_F(GroupFileTest, DeleteLeavesTheListBeforeOrAfterAtEveryFault) {
  ExpectBeforeOrAfterAtEveryFault([&] { Groups().DeleteGroups(SetN::Of({0})); }, {"bb:1", "ccc:1"});
}

TEST_F(GroupFileTest, ChangesAfterAFailedRotationAreKept) {
  Refresh({"b"});
  const DirectorySnapshot start = TakeSnapshot();
  bool faultCame = true;
  // Moves the fault one file operation further in each round and ends when a refresh gets through
  // without meeting it.
  for (int n = 1; faultCame; ++n) {
    CloseGroups();
    RestoreSnapshot(start);
    // Opens the list before the fault is armed, so that only the refresh can meet it.
    Groups();
    try {
      // The fault ends with this block, and the subscription below works on a sound disk again.
      const FaultyFileSystem disk(n, Fault::StopThere);
      Refresh({"a"});
      // Is skipped when the refresh throws. The value then stays true and the loop goes on.
      faultCame = disk.HasFailed();
    } catch (const XError&) {
    }
    // Depending on whether the refresh took hold, b has index 0 or 1. It is the last row in both
    // cases.
    Groups().Subscribe(SetN::Of({*Groups().FindByName("b")}), true);
    CloseGroups();
    EXPECT_EQ(Rows().back(), "b*") << "stopped at " << n;
  }
}

TEST_F(GroupFileTest, MarkingAndRetrievingReachTheArticleLists) {
  Refresh({"a", "b", "c", "stale"});
  for (const char* group : {"a", "b", "c"}) AddUnreadArticles(docMgr, group, 2);
  // A count with no articles behind it. Marking the group read still has to clear it.
  Groups().SetUnreadCount(3, 9);
  const SetN some = SetN::Of({0, 1});

  Groups().MarkGroupsRead(&some, true);
  EXPECT_THAT(Rows(), ElementsAre("a", "b", "c:2", "stale:9"));
  Groups().MarkGroupsRead(nullptr, true);
  // Marking unread brings the counts back from the articles, two each for a and b.
  Groups().MarkGroupsRead(&some, false);
  EXPECT_THAT(Rows(), ElementsAre("a:2", "b:2", "c", "stale"));

  ArticleListView(docMgr, GroupListId(docMgr, "b")).List().MarkForRetrieval(SetN::Of({1}), true);
  // Only b has a marked article, so a single request is made, for that list alone.
  Groups().RetrieveMarkedBodies();
  ASSERT_EQ(online.bodyRequests.size(), 1u);
  EXPECT_EQ(online.bodyRequests[0].list, GroupListId(docMgr, "b"));
  EXPECT_EQ(online.bodyRequests[0].articles, SetN::Of({1}));
}

TEST_F(GroupFileTest, EditingOneGroupShowsTheValuesInEffect) {
  Refresh({"a", "b"});
  DefGroupProps::SetDefaultSignature("Plain");
  // Takes the place of the dialog. The group has no values of its own yet and is shown the default
  // signature.
  editor.edit = [&](GroupProps& props) {
    EXPECT_EQ(props.posting.signature, "Plain");
    props.posting = {PropSource::Own, "Witty"};
    // Changes the group while the dialog is open. The dialog's copy still has the old number,
    // which must not be written back.
    Groups().SetHighestNumber(1, 500);
    return true;
  };
  Groups().EditProperties(SetN::Of({1}));
  EXPECT_EQ(Groups().SignatureFor("B"), "Witty");
  EXPECT_EQ(Groups().SignatureFor("a"), "Plain");
  EXPECT_EQ(Groups().SignatureFor("unlisted"), "Plain");
  EXPECT_EQ(Groups().GetHighestNumber(1), 500u) << "headers came in behind the dialog";

  editor.edit = [](GroupProps& props) {
    // Here the dialog itself changes the number, and then its value counts.
    props.highestNumber = 20;
    return true;
  };
  Groups().EditProperties(SetN::Of({1}));
  EXPECT_EQ(Groups().GetHighestNumber(1), 20u);
}

TEST_F(GroupFileTest, EditingSeveralGroupsChangesOnlyWhatWasDecided) {
  Refresh({"b", "c"});
  editor.edit = [](GroupProps& props) {
    // Gives b a purge rule of its own, which the joint edit below does not touch.
    props.purging = {.source = PropSource::Own, .bodyDays = 5};
    return true;
  };
  Groups().EditProperties(SetN::Of({0}));
  editor.edit = [&](GroupProps& props) {
    props.posting = {PropSource::Own, "Both"};
    // Puts a in front while the dialog is open, so that b and c move from 0 and 1 to 1 and 2. The
    // values must still go to b and c.
    Refresh({"a"});
    return true;
  };
  Groups().EditProperties(SetN::Of({0, 1}));

  EXPECT_EQ(PropsOf("b").purging.bodyDays, 5);
  EXPECT_EQ(PropsOf("c").purging.source, PropSource::Defaults);
  EXPECT_EQ(PropsOf("c").SignatureName(), "Both");
  // The new group stands at an index that was selected, yet it has received nothing.
  EXPECT_FALSE(PropsOf("a").HasOwnValues());
}

}  // namespace
}  // namespace nuvel
