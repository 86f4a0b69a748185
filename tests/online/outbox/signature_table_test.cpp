/*
 * Tests the table of named signatures and the files behind it. Constructing a SignatureTable reads
 * SIG.DAT, edits stay in memory, and Save writes SIG.DAT and the text files that signatures point
 * to. The tests therefore build a second table, or read the bytes, to see what reached the disk. A
 * Workspace in the fixture holds the files.
 */
#include "online/outbox/signature_table.h"

#include <gmock/gmock.h>

#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

class Signatures : public testing::Test {
 protected:
  // As the dialog does it: whatever it showed is handed back, here with an addition.
  static void EditAndSave(const std::string& file, const std::string& addition) {
    SignatureTable table;
    // Add refuses a name that is taken, so an F from an earlier call has to go first.
    table.Remove("F");
    table.Add(Signature("F", "", file));
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(table.SetText("F", table.Find("F")->GetText().text + addition, file));
    table.Save();
  }

  Workspace workspace;
};

TEST_F(Signatures, FileHasItsFormatAndReadsBack) {
  PutFile("work.txt", "at work\r\n");
  SignatureTable table;
  table.Add(Signature("Home", ".a\r\n.\r\nb"));
  table.Add(Signature("Work", "", "work.txt"));
  EXPECT_FALSE(table.Add(Signature("HOME")));
  table.Save();

  // Lines that begin with a dot get a second one, since a lone dot ends the record: ".a" becomes
  // "..a" and "." becomes "..". A signature kept in a file stores the file's name and no text.
  EXPECT_EQ(FileBytes("SIG.DAT"), WithCrLf("X-Signature: Home\n\n..a\n..\nb\n.\n"
                                           "X-Signature: Work\nX-Signature-File: work.txt\n\n.\n"));
  const SignatureTable read;
  EXPECT_EQ(read.Find("home")->GetText().text, ".a\r\n.\r\nb\r\n");
  EXPECT_EQ(read.Find("WORK")->GetText().text, "at work\r\n");
}

TEST_F(Signatures, ReaderPassesOverNamelessAndRepeatedRecords) {
  // The blank line ends the first header, so "Hidden" is text in a nameless record. Of One and ONE
  // the first wins, and Cut counts although its closing dot is absent.
  PutFile("SIG.DAT", WithCrLf("Other: x\n\nX-Signature: Hidden\n\n.\n"
                              "Other: y\nX-Signature: One\n\nfirst\n.\n"
                              "X-Signature: ONE\n\nsecond\n.\n"
                              "X-Signature: Cut\n\nno end"));
  const SignatureTable table;
  EXPECT_THAT(table.Names(), ElementsAre("Cut", "One"));
  EXPECT_EQ(table.Find("one")->GetText().text, "first\r\n");
}

TEST_F(Signatures, AFileThatCannotBeReadWholeIsNotTakenForTheSignaturesItBeginsWith) {
  PutFile("SIG.DAT", WithCrLf("X-Signature: One\n\nfirst\n.\nX-Signature: Two\n\nsecond\n.\n"));
  {
    // The first record takes exactly 30 bytes (18, 2, 7 and 3), so it reads well and the fault
    // strikes at the start of the second.
    const UnreadableSpot unreadable("SIG.DAT", 30);
    EXPECT_THROW(SignatureTable(), XError);
  }
  EXPECT_THAT(SignatureTable().Names(), ElementsAre("One", "Two"));
}

TEST_F(Signatures, RenameKeepsUnsavedEditsAndRefusesAnotherOnesName) {
  PutFile("work.txt", "old\r\n");
  SignatureTable table;
  table.Add(Signature("Home"));
  table.Add(Signature("Work"));
  // A file that does not exist is refused; the next call succeeds and stays unsaved until Save.
  EXPECT_FALSE(table.SetText("Work", "new\r\n", "missing.txt"));
  EXPECT_TRUE(table.SetText("Work", "new\r\n", "work.txt"));

  EXPECT_FALSE(table.Rename("Work", "HOME"));
  // The one entry that matches without regard to case is the signature itself, so this is no
  // clash.
  EXPECT_TRUE(table.Rename("Work", "work"));
  EXPECT_EQ(FileBytes("work.txt"), "old\r\n");
  table.Save();
  EXPECT_THAT(SignatureTable().Names(), ElementsAre("Home", "work"));
  EXPECT_EQ(FileBytes("work.txt"), "new\r\n");
}

TEST_F(Signatures, FileKeepsItsOwnKindOfLineEnd) {
  PutFile("unix.txt", "a\nb\n");
  PutFile("dos.txt", "a\r\nb\r\n");
  // Text is handed out with CR LF whatever the file uses; saving turns it back.
  EXPECT_EQ(Signature("F", "", "unix.txt").GetText().text, "a\r\nb\r\n");
  for (const char* file : {"unix.txt", "dos.txt"}) EditAndSave(file, "c\r\n");
  EXPECT_EQ(FileBytes("unix.txt"), "a\nb\nc\n");
  EXPECT_EQ(FileBytes("dos.txt"), "a\r\nb\r\nc\r\n");
}

TEST_F(Signatures, FileThatCannotBeShownWholeIsNeverRewritten) {
  // 3,999 characters is the most that can be shown; one more makes the file read-only.
  PutFile("fits.txt", std::string(3999, 'x'));
  EXPECT_EQ(Signature("F", "", "fits.txt").GetText().status, SignatureStatus::WritableFile);
  EXPECT_EQ(Signature("F", "", ".").GetText().status, SignatureStatus::MissingFile);

  const std::pair<std::string, std::string> cases[] = {
      {std::string(4000, 'x'), std::string(3999, 'x')},
      {std::string("a\0b", 3), "a"},
  };
  for (const auto& [content, shown] : cases) {
    PutFile("sig.txt", content);
    const SignatureText text = Signature("F", "", "sig.txt").GetText();
    EXPECT_EQ(text.text, shown);
    EXPECT_EQ(text.status, SignatureStatus::ReadOnlyFile);
    // Saving such a text would replace the file by its shortened form, so the edit must leave the
    // bytes alone.
    EditAndSave("sig.txt", "more");
    EXPECT_EQ(FileBytes("sig.txt"), content);
  }
}

TEST_F(Signatures, FailedSaveIsReportedAndCutsNothing) {
  PutFile("sig.txt", "old\n");
  PutFile("SIG.DAT", WithCrLf("X-Signature: Kept\n\ntext\n.\n"));
  ForEveryFileFault([] { EditAndSave("sig.txt", "new\r\n"); },
                    [](bool raised) {
                      const SignatureTable table;
                      ASSERT_TRUE(table.Find("Kept"));
                      // The text file is either the old one or the new one in full.
                      EXPECT_THAT(FileBytes("sig.txt"), testing::AnyOf("old\n", "old\nnew\n"));
                      // After a reported failure F may be in the table or not, so nothing more can
                      // be asked.
                      if (raised) return;
                      ASSERT_TRUE(table.Find("F"));
                      EXPECT_EQ(table.Find("F")->GetText().text, "old\r\nnew\r\n");
                    });
}

}  // namespace
}  // namespace nuvel
