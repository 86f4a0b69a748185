/*
 * Tests the group properties dialog and what its values do afterwards. EditGroups opens it for
 * stored groups, chosen by record number, while EditRecord opens it on a GroupProps in memory, so
 * that a test can compare the record before and after. The scripts turn to a page first and then
 * address its controls by number. One test goes further and fetches headers from a local server to
 * see the limits applied.
 */
#include "app/preferences/group_props_dlg.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <filesystem>

#include "online/outbox/signature_table.h"
#include "online/tasks/task_mgr.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/tabs/property_dialog.h"

namespace nuvel {
namespace {

using Script = std::function<void(DialogUser&)>;

// The values are passed to SelectPage as they are, so the order must be that of the dialog's
// pages.
enum Page { kMarking, kPurging, kRetrieving, kPosting, kAttachments };

// Enumerators without a number count on from the one before: kLines is 121 and kHighest 125.
// kOverride is used on several pages and means the box on the page shown.
enum Control {
  kOverride = 101,
  kHeadersOlder = 107,
  kHeaderDays = 110,
  kKeepBodies = 115,
  kAllBodies = 119,
  kLimitLines,
  kLines,
  kLimitHeaders = 123,
  kHeaders,
  kHighest,
  kSample = 132,
  kSignature = 135,
  kDirectory = 137,
};

void TurnTo(DialogUser& user, Page page) {
  // The cast is unchecked, so the form being driven must be a TPropertyDialog.
  static_cast<TPropertyDialog*>(user.Form())->SelectPage(page);
}

class GroupProperties : public testing::Test {
 protected:
  // The tests count on this order: "test.one" is record 0 and "test.two" record 1 in the sets
  // given to EditGroups.
  GroupProperties() { AddGroups(Docs(), {"test.one", "test.two"}, /*subscribed=*/true); }

  static DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }
  static ArticleListView Open(std::string_view name) { return {Docs(), GroupListId(Docs(), name)}; }
  static void EditGroups(const SetN& groups, const Script& script) {
    DriveDialog([&] { GroupFileView(Docs()).GetGroupFile().EditProperties(groups); }, script);
  }
  static void EditRecord(GroupProps& props, const Script& script) {
    DriveDialog([&] { EditGroupProps(nullptr, props); }, script);
  }

  TestApp app;
};

TEST_F(GroupProperties, DefaultsAndAGroupsOwnValuesGovernTheNextFetch) {
  InnServer server({"test.one", "test.two"});
  server.UseInSettings();
  server.FeedThreads("test.one", 10);
  server.FeedThreads("test.two", 10);

  DriveDialog([&] { app.Command(CM_DEFAULTGROUPPROPERTIES); },
              [](DialogUser& user) {
                TurnTo(user, kRetrieving);
                user.Click(kLimitHeaders);
                user.Type(kHeaders, "4\n");
              });
  EditGroups(SetN::Of({1}), [](DialogUser& user) {
    TurnTo(user, kRetrieving);
    EXPECT_EQ(user.Text(kHeaders), "4");
    // The group shows the default of 4 but cannot change it until it overrides the page.
    EXPECT_FALSE(user.IsEnabled(kHeaders));
    user.Click(kOverride);
    // The box took over the default's tick, so this click turns the limit off for this group.
    user.Click(kLimitHeaders);
    user.Type(kHighest, "3\n");
  });
  // The fetch runs after a restart, so the limits must have been stored and read back.
  app.Restart();
  app.Command(CM_GETNEWHEADERSSUBSCRIBED);
  ASSERT_TRUE(app.FinishTasks());

  EXPECT_EQ(Open("test.one").List().Count(), 4);
  // Without a limit on headers, the highest number of 3 leaves articles 4 to 10 of ten, which is
  // 7. "test.one" follows the default limit and gets 4.
  EXPECT_EQ(Open("test.two").List().Count(), 7);
}

TEST_F(GroupProperties, GreyBoxLeavesEachOfSeveralGroupsItsOwnChoice) {
  EditGroups(SetN::Of({0}), [](DialogUser& user) {
    TurnTo(user, kPurging);
    user.Click(kOverride);
    // Overriding is not enough: the days stay disabled until the choice for older headers is made.
    EXPECT_FALSE(user.IsEnabled(kHeaderDays));
    user.Click(kHeadersOlder);
    user.Click(kKeepBodies);
    user.Type(kHeaderDays, "0\n");
  });
  EditGroups(SetN::Of({0, 1}), [](DialogUser& user) {
    TurnTo(user, kRetrieving);
    EXPECT_EQ(user.Item<QCheckBox>(kOverride)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(user.IsEnabled(kSample));
    user.Click(kOverride);
    user.Type(kSample, "9\n");
  });

  const GroupProps one = Open("test.one").List().GetGroupProps();
  const GroupProps two = Open("test.two").List().GetGroupProps();
  EXPECT_EQ(one.purging.source, PropSource::Own);
  EXPECT_EQ(one.purging.headerMode, HeaderPurge::Older);
  EXPECT_EQ(one.purging.headerDays, 0);
  EXPECT_FALSE(one.purging.purgeBodies);
  // Editing both groups together changed the sample count of each, but left this group's purging
  // on the defaults and the other's on its own values.
  EXPECT_EQ(two.purging.source, PropSource::Defaults);
  EXPECT_EQ(one.SampleCount(), 9);
  EXPECT_EQ(two.SampleCount(), 9);
}

TEST_F(GroupProperties, OkAtOnceHandsEveryValueBackButASignatureThatIsGone) {
  SignatureTable signatures;
  signatures.Add(Signature("Work"));
  // The name has to be in the saved table, or OK would drop it as it does with "Gone" below.
  signatures.Save();
  GroupProps given;
  given.marking = {PropSource::Own, false, true};
  // The numbers 3 to 7 all differ here and in the next record, so two fields exchanged by the
  // dialog would show up in the comparison.
  given.purging = {PropSource::Own, true, HeaderPurge::All, 3, true, BodyPurge::All, 4};
  given.retrieving = {PropSource::Own, true, false, 5, true, 6, ViewEmptyAction::Sample, 7};
  given.posting.signature = "Work";
  // The byte FF never occurs in UTF-8, so a directory that is not valid text must still come back
  // byte for byte.
  given.attachments.directory = "/not utf-8 \xFF";
  // Above 2'147'483'647, the largest signed 32-bit value, so a signed conversion on the way would
  // spoil it.
  given.highestNumber = 4'000'000'000;

  GroupProps props = given;
  EditRecord(props, [](DialogUser& user) { user.Click(IDOK); });
  EXPECT_EQ(props, given);
  // Compared on its own, so the check holds even if operator== leaves this field out.
  EXPECT_EQ(props.highestNumber, given.highestNumber);

  props.posting.signature = "Gone";
  EditRecord(props, [](DialogUser& user) {
    TurnTo(user, kPosting);
    EXPECT_EQ(user.Text(kSignature), "[None]");
    user.Click(IDOK);
  });
  EXPECT_EQ(props.posting.signature, "");
}

TEST_F(GroupProperties, MissingDirectoryIsRefusedWhileItsPageIsInForce) {
  // The name exists but belongs to a plain file, which must be refused like a missing directory.
  PutFile("a file", "");
  GroupProps props;
  EditRecord(props, [&](DialogUser& user) {
    user.Click(kOverride);
    TurnTo(user, kAttachments);
    user.Click(kOverride);
    // The newline presses OK and brings the first refusal. The message quotes the name without the
    // spaces typed around it.
    user.Type(kDirectory, " a file \n");
    user.Type(kDirectory, "Жук");
    // OK is pressed from another page, so the refusal has to bring back the directory's page and
    // put the focus in its field.
    TurnTo(user, kMarking);
    user.Click(IDOK);
    EXPECT_EQ(user.Focus(), kDirectory);
    // A refused OK must not have written anything to the caller's record.
    EXPECT_EQ(props, GroupProps());
    std::filesystem::create_directory("Жук");
    user.Click(IDOK);
  });
  EXPECT_EQ(props.AttachmentDir(), "Жук");
  EXPECT_THAT(app.desktop.Texts(),
              testing::ElementsAre("Attachment directory \"a file\" does not exist.",
                                   "Attachment directory \"???\" does not exist."));

  EditRecord(props, [](DialogUser& user) {
    TurnTo(user, kAttachments);
    user.Type(kDirectory, "nowhere");
    // This click takes the override away again, so the missing directory no longer matters and OK
    // goes through without a third message.
    user.Click(kOverride);
    user.Click(IDOK);
  });
  EXPECT_EQ(props.attachments.source, PropSource::Defaults);
}

TEST_F(GroupProperties, LineLimitIsOfferedOnlyWithAllBodies) {
  GroupProps props;
  props.retrieving.limitLines = true;
  EditRecord(props, [](DialogUser& user) {
    TurnTo(user, kRetrieving);
    user.Click(kOverride);
    // The line limit is already set in the record, but without all bodies neither the box nor its
    // number is offered.
    EXPECT_FALSE(user.IsEnabled(kLimitLines) || user.IsEnabled(kLines));
    user.Click(kAllBodies);
    EXPECT_TRUE(user.IsEnabled(kLines));
    // Unticks the limit that the record came with, which disables the number again.
    user.Click(kLimitLines);
    EXPECT_FALSE(user.IsEnabled(kLines));
    user.Click(IDCANCEL);
  });
  // Cancel drops the choice of all bodies made above.
  EXPECT_FALSE(props.retrieving.allBodies);
}

}  // namespace
}  // namespace nuvel
