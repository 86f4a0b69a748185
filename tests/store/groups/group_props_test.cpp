#include "store/groups/group_props.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/base/xerror.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

std::string Padded(std::string text, size_t size) {
  text.resize(size);
  return text;
}

// No two numbers are alike, so a field in the wrong place shows.
const std::string kStored = Hex("C401 0000 0100 0100 0200 0700 0000 0100 0900") +
                            Padded("spare", 65) + Hex("0100 0000 2C01 0100 E803") +
                            Padded("Work", 81) + Hex("04030201 0000 0100 0500 0300 0000 0400") +
                            Hex("0200 4B00 0000") + Padded("/tmp/files", 256);

GroupProps ReadFrom(const std::string& bytes) {
  std::istringstream in(bytes);
  GroupProps props;
  props.Read(in);
  return props;
}

class GroupPropsTest : public testing::Test {
  Workspace workspace_;
};

TEST_F(GroupPropsTest, EveryFieldHasItsPlaceInTheRecord) {
  const GroupProps props = ReadFrom(kStored);
  EXPECT_FALSE(props.marking.beforeHeaders);
  EXPECT_TRUE(props.MarkReadBeforeBodies());
  EXPECT_EQ(props.purging.headerMode, HeaderPurge::All);
  EXPECT_EQ(props.purging.headerDays, 7);
  EXPECT_FALSE(props.purging.purgeBodies);
  EXPECT_EQ(props.purging.bodyDays, 9);
  EXPECT_EQ(props.retrieving.lineLimit, 300);
  EXPECT_EQ(props.HeaderLimit(), 1000);
  EXPECT_EQ(props.EmptyGroupAction(), ViewEmptyAction::Sample);
  EXPECT_EQ(props.SampleCount(), 75);
  EXPECT_EQ(props.posting.signature, "Work");
  EXPECT_EQ(props.AttachmentDir(), "/tmp/files");
  std::ostringstream written;
  props.Write(written);
  EXPECT_EQ(written.str(), kStored);
}

TEST_F(GroupPropsTest, OlderRecordLeavesWhatFollowsItInTheStream) {
  std::istringstream in(Hex("C200") + kStored.substr(2, 192) + "next");
  GroupProps props;
  props.Read(in);
  EXPECT_EQ(props.SampleCount(), 75);
  EXPECT_EQ(props.attachments.source, PropSource::Defaults);
  EXPECT_EQ(props.attachments.directory, "");
  EXPECT_EQ(in.get(), 'n');
}

TEST_F(GroupPropsTest, DamagedRecordKeepsWhatIsSound) {
  EXPECT_EQ(ReadFrom(""), GroupProps());
  const GroupProps cut = ReadFrom(kStored.substr(0, 12));
  EXPECT_EQ(cut.purging.headerDays, 7);
  EXPECT_EQ(cut.purging.bodyDays, 30);
  const GroupProps endless = ReadFrom(Hex("C401") + std::string(450, 'x'));
  EXPECT_EQ(endless.posting.signature, std::string(80, 'x'));
  EXPECT_EQ(endless.attachments.directory, std::string(255, 'x'));
}

TEST_F(GroupPropsTest, OnlyCategoriesWithoutOwnValuesFollowTheDefaults) {
  GroupProps group;
  group.InitDefaults();
  EXPECT_FALSE(group.HasOwnValues());
  group.purging = {.source = PropSource::Own, .headerDays = 3};
  group.attachments = {PropSource::Own, "  "};
  PutFile("grpprops.dat", kStored);
  DefGroupProps::Reload();

  EXPECT_EQ(group.SignatureName(), "Work");
  EXPECT_EQ(group.AttachmentDir().back(), '/');
  group.ApplyDefaults();
  EXPECT_EQ(group.purging.headerDays, 3);
  EXPECT_EQ(group.retrieving.sampleCount, 75);
  EXPECT_EQ(group.retrieving.source, PropSource::Defaults);

  group.InitDefaults();
  EXPECT_FALSE(group.HasOwnValues()) << "the sources in the defaults have no effect";
}

TEST_F(GroupPropsTest, FailedSaveOfTheDefaultsIsReportedAndChangesNothing) {
  DefGroupProps::SetDefaultSignature("old");
  const std::string name(100, 'n');
  ForEveryFileFault(
      [&] {
        DefGroupProps::Reload();
        DefGroupProps::SetDefaultSignature(name);
      },
      [&](bool raised) {
        const std::string expected = raised ? "old" : name.substr(0, 80);
        EXPECT_EQ(DefGroupProps::DefaultSignature(), expected);
        EXPECT_EQ(ReadFrom(FileBytes("grpprops.dat")).posting.signature, expected);
      });
}

TEST_F(GroupPropsTest, DefaultsThatCannotBeReadAreNotTakenForTheBuiltInOnes) {
  DefGroupProps::SetDefaultSignature("mine");
  DefGroupProps::Reload();
  {
    const UnreadableSpot unreadable("grpprops.dat", 100);
    EXPECT_THROW(DefGroupProps::SetDefaultSignature("other"), XError);
  }
  DefGroupProps::Reload();
  EXPECT_EQ(DefGroupProps::DefaultSignature(), "mine");
}

}  // namespace
}  // namespace nuvel
