/*
 * Drives the open dialog through Qt's own file dialog widgets and checks which directory, filter
 * and file name come out. FileDlgData carries the state: built from an initial file and a setting,
 * it is handed to YFileOpenDialog, and after Execute it holds the chosen name, which Remember
 * stores for the next one. The views fill while the event loop runs, so the tests wait with
 * RunLoopUntil before they judge what is listed or how wide it is.
 */
#include "toolkit/dialogs/file_dialog.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTreeView>
#include <filesystem>
#include <optional>

#include "platform/desktop/help.h"
#include "platform/system/string_resources.h"
#include "support/engine/workspace.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/common_dialog_help.h"

namespace nuvel {
namespace {

constexpr SettingId kSetting = SettingId::DirectoriesFiles;

class FileDialogs : public testing::Test {
 protected:
  Workspace workspace;
};

// The setting holds a directory, a pattern and a filter number, parted by commas. A directory may
// contain commas and blanks itself, so "/a, 2/, , 2" has to give the directory "/a, 2" and filter
// 2.
TEST_F(FileDialogs, StartsFromTheGivenFileOrElseFromTheSetting) {
  const struct {
    const char* remembered;
    const char* initialFile;
    const char* directory;
    // Counts from 1, with *.txt as 1 and *.* as 2; 0 stands for the custom pattern. A remembered
    // pattern outweighs its number, so "*.txt, 2" gives 1, and a number out of range, such as 9,
    // gives 1 as well.
    int filterIndex;
    // Null where no custom filter is expected. A pattern outside the list becomes one, from the
    // setting or from the initial file's extension, whose case is kept.
    const char* customPattern = nullptr;
  } cases[] = {
      {"", "", "", 1},
      {"/my files, old/, *.*, 2", "", "/my files, old", 2},
      {"/a, 2/, , 2", "", "/a, 2", 2},
      {"/, *.txt, 2", "", "/", 1},
      {"/a, b/", "", "/a, b", 1},
      {"/a/, , 9", "", "/a", 1},
      {"/a/, *.jpg, 0", "", "/a", 0, "*.jpg"},
      {"/a/, *.*, 2", "NOTES.TXT", "/a", 1},
      {"/a/, *.txt, 2", "/b c/README", "/b c", 2},
      {"/a/, *.txt, 1", "/b/photo.JPG", "/b", 0, "*.JPG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.remembered) + " | " + c.initialFile);
    SetStringSetting(kSetting, c.remembered);
    const FileDlgData data(OFN_FILEMUSTEXIST, kTextFilesFilter, kSetting, c.initialFile);
    EXPECT_EQ(data.InitialDirectory(), c.directory);
    EXPECT_EQ(data.FilterIndex(), c.filterIndex);
    // EXPECT_STREQ accepts null for null, but not null for an empty string, so a missing filter
    // and an empty pattern stay distinct.
    EXPECT_STREQ(data.CustomFilter() ? data.CustomFilter()->pattern.c_str() : nullptr,
                 c.customPattern);
  }
}

TEST_F(FileDialogs, LongDirectoryWithBlanksAndCommasIsRememberedAcrossRestarts) {
  // Two levels of 150 characters make the path longer than 300, while each name stays within the
  // usual limit of 255 bytes.
  const std::string deep = std::string(150, 'd');
  const std::string directory = workspace.Path() + "/Жук, my files/" + deep + "/" + deep;
  const std::string file = directory + "/a file without an extension";
  std::filesystem::create_directories(directory);
  PutFile(file, "text");

  FileDlgData first(OFN_FILEMUSTEXIST, kTextFilesFilter, kSetting, "photo.jpg");
  DriveDialog(
      [&] { EXPECT_EQ(YFileOpenDialog(nullptr, first, IDS_INSERT_TEXT_FILE).Execute(), IDOK); },
      [&](DialogUser& user) {
        auto* types = user.Form()->findChild<QComboBox*>("fileTypeCombo");
        // The initial name photo.jpg brings its own filter, which would hide the file. End moves
        // to the last type in the list, *.*, before the file is chosen.
        EXPECT_EQ(types->currentText().trimmed(), "(*.jpg)");
        types->setFocus();
        user.Press(Qt::Key_End);
        user.ChooseFile(file);
      });
  EXPECT_EQ(first.GetFileName(), file);
  first.Remember();
  // Writing the settings out and reading them in again stands for a restart; without that, the
  // check could be met from memory.
  FlushSettings();
  InitSettingsFile();
  EXPECT_EQ(GetStringSetting(kSetting), directory + "/, *.*, 2");

  // No initial file this time, so the directory and the filter have to come from the setting.
  FileDlgData second(OFN_FILEMUSTEXIST, kTextFilesFilter, kSetting);
  DriveDialog(
      [&] {
        EXPECT_EQ(YFileOpenDialog(nullptr, second, IDS_INSERT_TEXT_FILE).Execute(), IDCANCEL);
      },
      [&](DialogUser& user) {
        const auto* files = user.Form()->findChild<QListView*>("listView");
        // The directory is read in the background, so the row may come late. Exactly one row also
        // shows that the long directory was really opened.
        const auto isListed = [&] { return files->model()->rowCount(files->rootIndex()) == 1; };
        EXPECT_TRUE(RunLoopUntil(isListed, 20'000));
        EXPECT_EQ(files->model()->index(0, 0, files->rootIndex()).data().toString(),
                  "a file without an extension");
        user.Press(Qt::Key_Escape);
      });
}

// Qt's own width cut them to "54....KiB", "pla...ent" and "29 Dec...:44:59".
TEST_F(FileDialogs, SizeTypeAndDateOfAFileShowWhole) {
  PutFile(workspace.Path() + "/notes from the bakery.txt", std::string(56'000, 'x'));
  // The trailing slash makes this a directory with no file name.
  FileDlgData data(OFN_FILEMUSTEXIST, kTextFilesFilter, kSetting, workspace.Path() + "/");
  DriveDialog([&] { YFileOpenDialog(nullptr, data, IDS_INSERT_TEXT_FILE).Execute(); },
              [&](DialogUser& user) {
                const auto* details = user.Form()->findChild<QTreeView*>("treeView");
                // Returns the first text that is wider than its column, or nothing when the
                // details fit. Until the model has a row it returns a filler text, so that the
                // wait doesn't end too early.
                const auto cutText = [&]() -> std::optional<QString> {
                  const QModelIndex file = details->model()->index(0, 0, details->rootIndex());
                  if (!file.isValid()) return "no file yet";
                  // An item view pads its text by the focus frame's margin and a pixel on each
                  // side.
                  const int padding =
                      2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                  // Column 0, the name, is left out, as it may be shortened.
                  for (int column = 1; column < details->header()->count(); ++column) {
                    const QString text = file.siblingAtColumn(column).data().toString();
                    const int width = details->fontMetrics().horizontalAdvance(text) + padding;
                    if (width > details->columnWidth(column)) return text;
                  }
                  return std::nullopt;
                };
                // The result of the wait isn't looked at. The check after it asks again, so a
                // failure prints the text that was cut.
                RunLoopUntil([&] { return !cutText(); }, 10'000);
                EXPECT_EQ(cutText(), std::nullopt);
                // Wide columns alone would not do: together they must also fit the view, or the
                // last one would need scrolling.
                EXPECT_LE(details->header()->length(), details->viewport()->width());
                user.Press(Qt::Key_Escape);
              });
}

// The columns were fitted to the first width of the list only: when the dialog was laid out again
// or made narrower, "Date Modified" was cut at the right edge, with or without files to show.
TEST_F(FileDialogs, TheDetailsFitBesideEachOtherWhenTheDialogIsMadeNarrower) {
  const struct {
    bool withFile;
    std::vector<int> widths;
  } cases[] = {{false, {660, 540}}, {true, {660, 600}}};
  // The case without a file has to come first, because the file stays in the workspace for the
  // following pass.
  for (const auto& [withFile, widths] : cases) {
    if (withFile) PutFile(workspace.Path() + "/notes.txt", "x");
    FileDlgData data(OFN_PATHMUSTEXIST, kTextFilesFilter, kSetting, workspace.Path() + "/");
    DriveDialog([&] { YFileOpenDialog(nullptr, data, IDS_INSERT_TEXT_FILE).Execute(); },
                [&](DialogUser& user) {
                  const auto* details = user.Form()->findChild<QTreeView*>("treeView");
                  const auto fits = [&] {
                    return details->header()->length() <= details->viewport()->width();
                  };
                  // Both widths are tried on the same open dialog, so the second one tests a
                  // resize after the columns have already been fitted.
                  for (const int width : widths) {
                    user.Form()->resize(width, user.Form()->height());
                    RunLoopUntil(fits, 2'000);
                    EXPECT_TRUE(fits()) << width;
                  }
                  user.Press(Qt::Key_Escape);
                });
  }
}

TEST_F(FileDialogs, DerivedDialogHasItsControlsAndHelpAndCanRefuseAName) {
  constexpr int kId = 555;
  constexpr int kAgree = 101;
  struct Saver : YFileOpenDialog {
    explicit Saver(FileDlgData& data) : YFileOpenDialog(nullptr, kId, "Save", data) {
      AddControls(ui::Check(kAgree, "Agree"));
    }
    // A false result refuses the chosen name and keeps the dialog open. Here the check box
    // decides, so the first name is turned down and the one chosen after ticking it goes through.
    bool FileNameOk(const std::string&) override {
      return GetControl<QCheckBox>(this, kAgree)->isChecked();
    }
  };
  std::vector<int> help;
  const Subscription requests = WM_HELP_CONTEXT.Subscribe([&](int id) { help.push_back(id); });
  // Just the directory must exist, so new.txt can be accepted although there is no such file.
  FileDlgData data(OFN_PATHMUSTEXIST, kTextFilesFilter, kSetting);

  DriveDialog([&] { EXPECT_EQ(Saver(data).Execute(), IDOK); },
              [](DialogUser& user) {
                user.Press(Qt::Key_F1);
                user.Click(kCommonDialogHelp);
                user.ChooseFile("refused.txt");
                ASSERT_TRUE(user.IsOpen());
                user.Click(kAgree);
                user.ChooseFile("new.txt");
              });

  // A bare name is completed with the dialog's directory.
  EXPECT_EQ(data.GetFileName(), workspace.Path() + "/new.txt");
  EXPECT_THAT(help, testing::ElementsAre(kId, kId));
}

}  // namespace
}  // namespace nuvel
