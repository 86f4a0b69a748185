/*
 * Tests the three cabinets, which show all, the subscribed and the new groups of one list. Each
 * cabinet is held open by a log that records its notices, so a test can change groups through one
 * cabinet and see what the others report. A "map" notice gives the new row of each old row, with
 * -1 for a row that is gone, and "changed" names a single row. Indexes belong to the cabinet they
 * are passed to, and so the same group can have different ones.
 */
#include "store/groups/cabinet.h"

#include "core/base/xerror.h"
#include "store/groups/group_store_fixture.h"
#include "support/engine/made_up_groups.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An arrow reaches the cabinet and a dot reaches the log, so all->Count() and all.Take() work on
// different objects. The cast relies on the id given to the base, which is that of a cabinet.
struct CabinetLog : NoticeLog {
  CabinetLog(DocMgr& docMgr, int number) : NoticeLog(docMgr, CabinetDocId(number)) {}
  Cabinet* operator->() const { return static_cast<Cabinet*>(GetDocument()); }
  Cabinet& operator*() const { return *operator->(); }
};

class CabinetTest : public GroupStoreFixture {
 protected:
  // The logs are open before this runs and therefore see the setup. Emptying them leaves each test
  // with its own notices. Groups b and e.x start out subscribed.
  CabinetTest() {
    Refresh({"a.x", "b", "c.x", "d", "e.x"});
    all->Subscribe(SetN::Of({1, 4}), true);
    all.Take();
    subscribed.Take();
    fresh.Take();
  }

  CabinetLog all{docMgr, kAllGroupsCabinet};
  CabinetLog subscribed{docMgr, kSubscribedCabinet};
  CabinetLog fresh{docMgr, kNewGroupsCabinet};
};

TEST_F(CabinetTest, RowsComeAndGoWithTheSubscriptions) {
  // Group b is subscribed already, so only c.x comes in. It lands between the two rows, which move
  // from 0 and 1 to 0 and 2.
  all->Subscribe(SetN::Of({1, 2}), true);
  // Row 0 is b here, and row 7 does not exist and is passed over.
  subscribed->Subscribe(SetN::Of({0, 7}), false);
  all->SetUnreadCount(4, 3);
  // Setting the same count again sends no notice.
  all->SetUnreadCount(4, 3);
  all->SetHasMarked(0, true);

  EXPECT_THAT(RowsOf(*subscribed), ElementsAre("c.x*", "e.x*:3"));
  EXPECT_THAT(subscribed.Take(), ElementsAre("map 0 2", "map -1 0 1", "changed 1"));
  EXPECT_THAT(all.Take(), ElementsAre("changed 2", "changed 1", "changed 4", "changed 0"));
  EXPECT_THAT(fresh.Take(), IsEmpty());
}

TEST_F(CabinetTest, AHugeSelectionIsSubscribedWithOneNotice) {
  Refresh(MadeUpGroupNames(2000));
  subscribed.Take();
  SetN every;
  every.Fill(all->Count());
  all->Subscribe(every, true);

  EXPECT_EQ(subscribed->Count(), 2005);
  // Every group is now subscribed, so a row here equals the index in the full list. One notice
  // carries both old rows to their new places.
  EXPECT_THAT(subscribed.Take(), ElementsAre(FormatString("map %d %d", *Groups().FindByName("b"),
                                                          *Groups().FindByName("e.x"))));
}

TEST_F(CabinetTest, RowsFollowARebuildAndADelete) {
  Refresh({"z", "aa"});
  Refresh({"cc", "bb"});
  EXPECT_THAT(RowsOf(*fresh), ElementsAre("bb+", "cc+"));
  // The first refresh finds no old rows to map. The second ends the newness of aa and z, so both
  // rows go.
  EXPECT_THAT(fresh.Take(), ElementsAre("map", "map -1 -1"));

  subscribed.Take();
  // Row 0 is b, and the group itself is deleted, not just its row.
  subscribed->DeleteGroups(SetN::Of({0}));
  EXPECT_THAT(RowsOf(*subscribed), ElementsAre("e.x*"));
  EXPECT_THAT(subscribed.Take(), ElementsAre("map -1 0"));
  // The id names the group's place in the full list and not its row.
  EXPECT_EQ(subscribed->ItemDocId(0).arg1, Groups().FindByName("e.x"));
}

TEST_F(CabinetTest, SearchesAndRequestsSeeOnlyTheMembers) {
  // Every group but b gets an unread article, so the search in the subscribed rows has to pass row
  // 0.
  for (const int index : {0, 2, 3, 4}) all->SetUnreadCount(index, 1);
  EXPECT_EQ(subscribed->FindNextUnread(0), 1);
  EXPECT_EQ(subscribed->FindNextUnread(2), std::nullopt);
  EXPECT_EQ(subscribed->FindGroup(".X", 0), 1);
  EXPECT_EQ(all->FindGroup(".X", 1), 2);
  EXPECT_EQ(fresh->FindGroup(".X", 0), std::nullopt);

  // Row 1 is e.x, index 4 of the full list, and row 2 does not exist. The request carries the
  // indexes of the full list.
  subscribed->GetNewHeaders(HeaderFetchMode::Sample, SetN::Of({1, 2}));
  EXPECT_EQ(online.headerRequests.at(0).groups, SetN::Of({4}));
  // A null set means all groups, even when it is given to a cabinet that has no rows.
  fresh->MarkGroupsRead(nullptr, true);
  EXPECT_EQ(all->FindNextUnread(0), std::nullopt);
}

TEST_F(CabinetTest, AnIndexOutOfRangeIsNoGroup) {
  // The cabinet has two rows, so these are the nearest indexes on either side.
  for (const int index : {-1, 2}) {
    EXPECT_EQ(subscribed->GetItem(index).unread, -1);
    EXPECT_EQ(subscribed->ItemDocId(index), EmptyListDocId());
  }
  all->SetUnreadCount(-1, 5);
  all->SetHighestNumber(5, 5);
  // The two calls above must not have written a record beyond the five groups.
  EXPECT_EQ(FileBytes("groups.idx").size(), 5u * GroupRec::kSize);
  EXPECT_THROW(View(docMgr, CabinetDocId(3)), XError);
}

}  // namespace
}  // namespace nuvel
