/*
 * Feeds articles to a BinaryTaskStream and checks the bytes and names of the files it leaves, then
 * checks how a PartMarkerReader takes a subject apart. One stream serves a whole test: each body
 * starts a new section, and FinishFile ends the file and gives its path. Files pile up within a
 * test, so a name used twice comes back with a number.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/base/strings.h"
#include "online/attachments/attachment_name.h"
#include "online/attachments/binary_task_stream.h"
#include "online/attachments/part_marker.h"
#include "support/engine/sharutils.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

class Decoding : public testing::Test {
 protected:
  // Returns the name of the file, if the bodies hold one.
  std::optional<std::string> Decode(const std::vector<std::string>& bodies) {
    for (const std::string& body : bodies) {
      stream.NextSection();
      // The header holds a begin line and data of its own, so a decoder that did not skip it would
      // return header.bin.
      stream.ReceiveStored(WithCrLf("Subject: x\nbegin 644 header.bin\n#86)C\n\n" + body));
    }
    const std::optional<std::string> path = stream.FinishFile();
    if (!path) return std::nullopt;
    return path->substr(workspace.Path().size() + 1);
  }

  std::string SavedAs(const std::string& name) {
    return Decode({"begin 755 " + name + "\n#86)C\nend\n"}).value();
  }

  Workspace workspace;
  BinaryTaskStream stream{workspace.Path()};
};

// A full line carries 45 bytes, so 0 to 91 covers the empty file and every last line after none
// and after one full line.
TEST_F(Decoding, ReadsUuencodeForEveryLengthOfLastLine) {
  for (size_t size = 0; size <= 91; ++size) {
    const std::string bytes = NoiseBytes(size);
    EXPECT_EQ(FileBytes(Decode({UuencodeTool(bytes, "a.bin")}).value()), bytes) << size;
  }
}

TEST_F(Decoding, TakesTheDataAndNothingAroundIt) {
  // The first character of a data line is 32 plus its byte count: # announces 3 bytes, and #86)C
  // gives abc. One character too many is let pass; two too many, or too few for the count, make
  // the line text.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"begin here\nbegin 644\nBEGIN 644 a\n#9&5F\nbegin 644 a\n#86)C\nend\n#9&5F\n"}, "abc"},
      {{"begin 644 a\n#86)Cx\n!80\n\"86(\n!80  \n"}, "abcaaba"},
      {{"begin 644 a\n#86)C\n-- \nBest wishes\n#86\n#86)Cxx\n\n", "#9&5F\n"}, "abcdef"},
      {{"begin 644 a\n#86)C\nEND -- cut here\n#86)C\nend\n", "BEGIN CUT\n#9&5F\nend\n", "#86)C\n"},
       "abcdef"},
      {{"begin 644 a\nBEGIN------------------cut here------------------\n#86)C\n"}, "abc"},
  };
  for (const auto& [bodies, bytes] : cases) {
    EXPECT_EQ(FileBytes(Decode(bodies).value()), bytes) << bodies[0];
  }
  EXPECT_EQ(Decode({"no file here\n#86)C\nend\n"}), std::nullopt);
}

TEST_F(Decoding, PostedNameNeverLeavesTheDirectoryOrTakesOneOfOurOwn) {
  // The last dot splits the name: in ../../etc/passwd, ../. becomes !!!! and /etc/passwd, cut to
  // three characters, becomes !et.
  const std::pair<const char*, const char*> cases[] = {
      {"verylongname.jpeg", "verylong.jpe"},
      {"../../etc/passwd", "!!!!.!et"},
      {"/tmp/a.tar.gz", "!tmp!a!t.gz"},
      {"..", "!"},
      {".ssh", "!.ssh"},
      {"SIG.DAT", "SIG1.DAT"},
      {"sig.dat", "sig1.dat"},
      {"grpprops.dat", "grpprop1.dat"},
      {"outbox.idx", "outbox1.idx"},
      {"grpidx.tmp", "grpidx1.tmp"},
      {"nuvel.hlp", "nuvel1.hlp"},
      {"0000002a.idx", "!000002a.idx"},
      {"0000002a.jpg", "0000002a.jpg"},
  };
  for (const auto& [posted, saved] : cases) EXPECT_EQ(SavedAs(posted), saved);
  // With no such file there, the number can come only from the name itself being refused.
  fs::remove("win.ini");
  EXPECT_EQ(SavedAs("win.ini"), "win1.ini");
  EXPECT_EQ(fs::status("win1.ini").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(Decoding, NothingThatExistsIsWrittenToOrThrough) {
  PutFile("verylong.jpe", "mine");
  // The link leads nowhere, so a test that follows it would call the name free, and writing would
  // create "elsewhere".
  fs::create_symlink("elsewhere", "verylon1.jpe");
  fs::create_directory("verylon2.jpe");
  for (int counter = 3; counter < 10; ++counter) SavedAs("verylongname.jpeg");
  // Numbers 1 to 9 are taken, and a second digit costs the stem one more letter.
  EXPECT_EQ(SavedAs("verylongname.jpeg"), "verylo10.jpe");
  EXPECT_FALSE(fs::exists("elsewhere"));

  const AttachmentName name("verylong.jpe");
  for (int counter = 11; counter <= 9999; ++counter) {
    fs::create_hard_link("verylong.jpe", name.Numbered(counter));
  }
  EXPECT_THROW(SavedAs("verylongname.jpeg"), XError);
  stream.DropFile();
  EXPECT_EQ(FileBytes("verylong.jpe"), "mine");
}

TEST_F(Decoding, SubjectsNameTheirFileAndSection) {
  // The part number becomes ? so that all parts of a file share one text. A total too large for an
  // int stops at 2147483647.
  const std::pair<const char*, PartMarker> cases[] = {
      {"pic2.gif (02/13) nice", {"pic2.gif (?/13) nice", 2, 13}},
      {"pic.gif [3 of 4]", {"pic.gif [? of 4]", 3, 4}},
      {"pic.gif 1 / 2", {"pic.gif ? / 2", 1, 2}},
      {"(1/2) pic.gif", {"(1/2) pic.gif", 1, 1}},
      {"x (1/99999999999999999999)", {"x (?/99999999999999999999)", 1, 2147483647}},
  };
  const PartMarkerReader reader;
  for (const auto& [subject, marker] : cases) EXPECT_EQ(reader.Read(subject), marker) << subject;
}

}  // namespace
}  // namespace nuvel
