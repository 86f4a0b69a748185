/*
 * Asks which other news reader to import from, whether to take its group list, and in which
 * directory its files lie. Each of the two modal dialogs is wrapped in a function that reads the
 * controls only after OK, while the dialog object still lives. The first dialog starts from the
 * caller's choice and changes it only on OK.
 */
#include "app/setup/import_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "core/base/format.h"
#include "toolkit/dialogs/radio_group.h"
#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

class AutoInitDlg : public YDialog {
 public:
  AutoInitDlg(QWidget* parent, ImportChoice choice)
      : YDialog(parent, kResourceId, "Use Information From Another Program") {
    const ui::Item programs =
        ui::Radios(kFirstProgram, {"&Netscape", "News &Xpress", "&Trumpet News", "&WinVN"});
    SetContents(ui::Column({
        ui::Wide(ui::Group("Program", {programs}), 52),
        ui::Check(kCopyGroups, "&Copy program's list of newsgroups"),
        ui::OkCancelHelp(),
    }));
    // The buttons stand in the order of OtherReader, so the enum's value is the button's index;
    // whoever reorders one must reorder the other.
    programs_.SetSelection(static_cast<int>(choice.reader));
    CheckItem(kCopyGroups, choice.copiesGroups);
    // The focus goes to the selected button, not to the first: for Trumpet, index 2, it is 101 + 2
    // = 103.
    GotoItem(kFirstProgram + programs_.GetSelection());
  }

  ImportChoice Choice() const {
    return {static_cast<OtherReader>(programs_.GetSelection()), IsItemChecked(kCopyGroups)};
  }

 private:
  static constexpr int kResourceId = 20656;
  static constexpr int kFirstProgram = 101;
  // The four program buttons take 101 to 104, so a fifth would collide with this.
  static constexpr int kCopyGroups = 105;

  RadioGroup programs_{this, kFirstProgram, 4};
};

class GetDirDlg : public YDialog {
 public:
  GetDirDlg(QWidget* parent, std::string_view program)
      : YDialog(parent, kResourceId, FormatString("Use Information From %s", program)) {
    SetContents(ui::Column({
        ui::Label(FormatString("&Enter the name of the directory where %s is stored:", program),
                  kPrompt),
        ui::Wide(new PathEdit(this, kDirectory, kRequireText | kTrimText), 56),
        ui::OkCancelHelp(),
    }));
    GotoItem(kDirectory);
  }

  std::string Directory() const { return Item<PathEdit>(kDirectory)->GetPath(); }

 private:
  static constexpr int kResourceId = 20695;
  static constexpr int kPrompt = 101;
  static constexpr int kDirectory = 102;
};

}  // namespace

bool RunAutoInitDlg(QWidget* parent, ImportChoice& choice) {
  AutoInitDlg dialog(parent, choice);
  if (dialog.RunModal() != IDOK) return false;
  choice = dialog.Choice();
  return true;
}

std::optional<std::string> RunGetDirDlg(QWidget* parent, OtherReader reader) {
  GetDirDlg dialog(parent, OtherReaderInfo::Of(reader).program);
  if (dialog.RunModal() != IDOK) return std::nullopt;
  return dialog.Directory();
}

}  // namespace nuvel
