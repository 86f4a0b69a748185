/*
 * Drives the signature dialog as a user would and then checks what reached the store. Edit opens
 * the dialog by its command and runs a script on it, and GiveName answers the smaller dialog that
 * asks for a name. StoredText loads a new SignatureTable, so it sees what was saved and not what
 * the dialog still holds. The rule behind these tests is that changes wait in the dialog until OK,
 * whether they go to the table, to the default or to a signature's own file.
 */
#include <gmock/gmock.h>

#include "online/outbox/signature_table.h"
#include "store/groups/group_props.h"
#include "support/app/test_app.h"
#include "support/engine/faulty_file_system.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

// Control ids of the dialog. Names without a value count on from the one before, so kSettings is
// 104, kRename 107 and kText 109. Inserting a name would shift those after it.
enum Control {
  kNames = 101,
  kAdd,
  kDelete,
  kSettings,
  kFile = 106,
  kRename,
  kBrowse,
  kText,
  kTextLabel = 111,
  kDefault = 113,
};

class SignaturesDialog : public testing::Test {
 protected:
  void Edit(const std::function<void(DialogUser&)>& script) {
    DriveDialog([&] { app.Command(CM_SIGNATURES); }, script);
  }
  // Tries the names one after the other; only the last may be taken.
  static void GiveName(DialogUser& user, int button, const QStringList& names) {
    DriveDialog([&] { user.Click(button); },
                [&](DialogUser& asked) {
                  // Nothing has been typed yet, and an empty name cannot be accepted.
                  EXPECT_FALSE(asked.IsEnabled(IDOK));
                  // A refused name leaves the prompt open, and the next one replaces it: "r&d" and
                  // then "Home" ends as "Home", not as "r&dHome".
                  for (const QString& name : names) asked.TypeKeys(name + "\n");
                });
  }
  static void HaveHomeAndWork() {
    SignatureTable table;
    table.Add(Signature("Home", "At home\r\n"));
    table.Add(Signature("Work", "At work\r\n"));
    table.Save();
    // The default is not the first name in the list, so a test can tell the default from the
    // signature that the dialog selects on opening, which is Home.
    DefGroupProps::SetDefaultSignature("Work");
  }
  static std::string StoredText(std::string_view name) {
    const SignatureTable table;
    return table.Find(name) ? table.Find(name)->GetText().text : "(none)";
  }

  TestApp app;
};

TEST_F(SignaturesDialog, FirstSignaturesAreAddedWrittenAndMadeTheDefault) {
  Edit([](DialogUser& user) {
    EXPECT_EQ(user.Focus(), kAdd);
    EXPECT_FALSE(user.IsEnabled(kText) || user.IsEnabled(kDelete) || user.IsEnabled(kBrowse));
    // The blanks around the name are dropped: it is stored as "R&D".
    GiveName(user, kAdd, {" R&D "});
    // In a label a single ampersand marks the shortcut letter, so one that belongs to the name has
    // to be doubled.
    EXPECT_EQ(user.Text(kSettings), "Settings for R&&D");
    // Stored, this becomes "Ann\r\n.and a dot\r\n": line ends are converted, the last line gets
    // one too, and the leading dot survives.
    user.Type(kText, "Ann\n.and a dot");
    user.Choose(kDefault, "R&D");
    // Names are compared without regard to case, so "r&d" is refused because of "R&D".
    GiveName(user, kAdd, {"r&d", "Home"});
    EXPECT_EQ(user.Text(kText), "");
    user.Click(IDOK);
  });
  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre("Name \"r&d\" already exists.  Choose a different name."));
  EXPECT_THAT(SignatureTable().Names(), ElementsAre("Home", "R&D"));
  EXPECT_EQ(StoredText("R&D"), "Ann\r\n.and a dot\r\n");
  EXPECT_EQ(DefGroupProps::DefaultSignature(), "R&D");
}

TEST_F(SignaturesDialog, RenameKeepsTheCurrentEditsAndTheDefault) {
  HaveHomeAndWork();
  Edit([](DialogUser& user) {
    user.Choose(kNames, "Work");
    user.Type(kText, "Promoted");
    GiveName(user, kRename, {"home", "Boss"});
    EXPECT_EQ(user.Text(kText), "Promoted");
    user.Click(IDOK);
  });
  EXPECT_THAT(SignatureTable().Names(), ElementsAre("Boss", "Home"));
  EXPECT_EQ(StoredText("Boss"), "Promoted\r\n");
  // The default is kept by name, so the rename has to carry it along from "Work".
  EXPECT_EQ(DefGroupProps::DefaultSignature(), "Boss");
}

TEST_F(SignaturesDialog, DeletingCountsOnlyOnOk) {
  HaveHomeAndWork();
  const DirectorySnapshot before = TakeSnapshot();
  for (const int button : {IDCANCEL, IDOK}) {
    // Cancel comes first, so the second pass through this line is what shows that the cancelled
    // deletions wrote nothing.
    EXPECT_EQ(TakeSnapshot(), before);
    Edit([&](DialogUser& user) {
      user.Choose(kNames, "Work");
      user.Click(kDelete);
      // Work was the default, so deleting it leaves none, and the selection passes to Home.
      EXPECT_EQ(user.Text(kDefault), "[None]");
      EXPECT_EQ(user.Text(kText), "At home\r\n");
      user.Click(kDelete);
      // With the last signature gone, the button just clicked has nothing left to delete, and the
      // focus moves on.
      EXPECT_EQ(user.Focus(), kAdd);
      user.Click(button);
    });
  }
  EXPECT_THAT(SignatureTable().Names(), ElementsAre());
  EXPECT_EQ(DefGroupProps::DefaultSignature(), "");
}

TEST_F(SignaturesDialog, InvalidFileNameHoldsTheSignatureAndABrowsedFileTakesTheEdits) {
  HaveHomeAndWork();
  // Cyrillic letters, a comma and a blank in the name show that the path passes through the dialog
  // whole.
  const std::string file = app.workspace.Path() + "/Жук, signed.txt";
  PutFile(file, "From the file\r\n");
  Edit([&](DialogUser& user) {
    user.Type(kFile, "missing");
    EXPECT_FALSE(user.IsEnabled(kText));
    // The switch is refused while Home has an unusable file name. Home stays selected and the
    // focus returns to the field. This and the OK below each give one message, hence the two
    // expected at the end.
    user.Choose(kNames, "Work");
    EXPECT_EQ(user.Text(kSettings), "Settings for Home");
    EXPECT_EQ(user.Focus(), kFile);
    user.Click(IDOK);

    DriveDialog([&] { user.Click(kBrowse); }, [&](DialogUser& files) { files.ChooseFile(file); });
    EXPECT_EQ(user.Text(kText), "From the file\r\n");
    EXPECT_EQ(user.Text(kTextLabel), "&Text (changes will be saved to the file):");
    user.Type(kText, "Edited\n");
    // Going to Work and back shows that the edit is held with its signature, while the file keeps
    // its old bytes until OK.
    user.Choose(kNames, "Work");
    user.Choose(kNames, "Home");
    EXPECT_EQ(user.Text(kText), "Edited\r\n");
    EXPECT_EQ(FileBytes(file), "From the file\r\n");
    user.Click(IDOK);
  });
  EXPECT_THAT(app.desktop.Texts(), ElementsAre("File name \"missing\" is invalid.",
                                               "File name \"missing\" is invalid."));
  EXPECT_EQ(FileBytes(file), "Edited\r\n");
  EXPECT_EQ(StoredText("Work"), "At work\r\n");
}

TEST_F(SignaturesDialog, FailedSaveLeavesItOpenForAnotherTry) {
  HaveHomeAndWork();
  Edit([&](DialogUser& user) {
    user.Type(kText, "Moved");
    // The fault strikes once, so the first OK fails and the second gets through although the
    // object is still in place.
    const FaultyFileSystem fullDisk(1, Fault::FailOnce);
    user.Click(IDOK);
    ASSERT_TRUE(user.IsOpen());
    user.Click(IDOK);
  });
  EXPECT_EQ(app.desktop.messages.size(), 1u);
  EXPECT_EQ(StoredText("Home"), "Moved\r\n");
}

}  // namespace
}  // namespace nuvel
