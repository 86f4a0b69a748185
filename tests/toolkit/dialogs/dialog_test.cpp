/*
 * Opens real dialogs and works them with simulated keys and clicks, then checks results, control
 * contents, messages and help requests. Most tests build a SampleDlg and hand a script to
 * Dialogs::Run, which plays it through a DialogUser while RunModal is on the stack; checks after
 * Run therefore see the dialog once it has ended. Message texts are read from the RecordingDesktop
 * and help contexts from the fixture's vector, and both pile up over the runs of one test. The
 * tests at file level without the fixture cover placement, list helpers and data transfer, with no
 * modal run.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/desktop/help.h"
#include "support/engine/recording_desktop.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/find_dlg.h"
#include "toolkit/dialogs/list_controls.h"
#include "toolkit/dialogs/multi_line_edit.h"
#include "toolkit/dialogs/num_edit.h"
#include "toolkit/dialogs/progress_dlg.h"
#include "toolkit/dialogs/radio_group.h"
#include "toolkit/dialogs/transfer_dialog.h"
#include "toolkit/dialogs/tz_edit.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

constexpr int kSampleId = 777;
// The radios are addressed by their first id and a count, so 104 to 106 belong to the three of
// them. A new control must not take 105 or 106.
enum Control { kName = 101, kCount, kBox, kFirstRadio, kNotes = 110, kPath, kMore };

// The edits are created by their member initializers, which run before the constructor's body, so
// SetContents already finds them and merely arranges them.
class SampleDlg : public YDialog {
 public:
  explicit SampleDlg(QWidget* parent = nullptr, int helpContext = kSampleId)
      : YDialog(parent, kSampleId, "Sample", helpContext) {
    SetContents(ui::Column({
        ui::Form({{"&Name:", name}, {"&Count:", count}, {"&Path:", path}}),
        ui::Check(kBox, "&Box"),
        ui::Radios(kFirstRadio, {"One", "Two", "Three"}),
        notes,
        ui::Button(kMore, "More"),
        ui::OkCancelHelp(),
    }));
    // The lambda reads onMore at the click, not here, so a test may assign it after construction.
    // Left empty, a click on More would throw std::bad_function_call.
    OnCommand(kMore, [this] { onMore(); });
    name->SetText("x");
    count->SetValue(5);
  }

  // Made in another order than they are shown in.
  MultiLineEdit* notes = new MultiLineEdit(this, kNotes, 8);
  // Takes paths as bytes, which the edits for plain text don't.
  PathEdit* path = new PathEdit(this, kPath, kTrimText);
  NumEdit* count = new NumEdit(this, kCount, 1, 99);
  // The limit of 6 leaves room for five typed characters, while the 8 of the notes is usable in
  // full. The texts of the refused pastes below show both numbers.
  YEdit* name = new YEdit(this, kName, kRequireText | kTrimText, 6);
  std::function<void()> onMore;
};

// A window whose button counts the clicks that reach it.
struct OtherWindow {
  OtherWindow() {
    QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
    ShowActive(button);
  }
  // Tells by a real click whether a modal dialog blocks this window: a blocked click never reaches
  // the button, so the count stays as it was.
  bool TakesInput() {
    const int before = clicks;
    DialogUser(&button).ClickAt(&button, button.rect().center());
    return clicks > before;
  }

  QPushButton button;
  int clicks = 0;
};

class Dialogs : public testing::Test {
 protected:
  // Returns what RunModal gave. The script runs inside that call, so whatever it captures by
  // reference from the test is still alive.
  static int Run(YDialog& dialog, const std::function<void(DialogUser&)>& script) {
    int result = 0;
    DriveDialog([&] { result = dialog.RunModal(); }, script);
    return result;
  }

  RecordingDesktop desktop;
  std::vector<int> help;
  // Declared after the vector its handler writes to, and so destroyed before it.
  Subscription helpRequests = WM_HELP_CONTEXT.Subscribe([this](int id) { help.push_back(id); });
};

TEST_F(Dialogs, NestedRunsKeepOtherWindowsFromInputAndEndOneAtATime) {
  OtherWindow other;
  SampleDlg outer(&other.button);
  int innerResult = 0;
  // The inner dialog is a temporary that lives until the end of this statement, so it is gone
  // before the outer dialog's handler returns.
  outer.onMore = [&] { innerResult = SampleDlg(&outer).RunModal(); };

  const int result = Run(outer, [&](DialogUser& user) {
    EXPECT_FALSE(other.TakesInput());
    // A dialog that is already running refuses a second run at once instead of nesting in itself.
    EXPECT_EQ(outer.RunModal(), YDialog::kNotRun);
    // The click doesn't return until the inner dialog has ended, because the handler runs it
    // modally. That is why the click itself serves as the opening step of a second DriveDialog.
    DriveDialog([&] { user.Click(kMore); },
                [&](DialogUser& inner) {
                  // Aimed at the outer dialog while the inner one blocks it. The click must be
                  // lost, or the outer dialog would no longer be open further down.
                  user.Click(IDCANCEL);
                  inner.Press(Qt::Key_Return);
                });
    EXPECT_EQ(innerResult, IDOK);
    ASSERT_TRUE(user.IsOpen());
    EXPECT_FALSE(other.TakesInput());
    user.Press(Qt::Key_Escape);
  });

  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(other.TakesInput());
}

TEST_F(Dialogs, InvalidEditHoldsBackOkButNotTheCloseBox) {
  SampleDlg dialog;
  const int result = Run(dialog, [&](DialogUser& user) {
    // The edit drops what isn't a digit, so "1x0-0" arrives as 100, one above the upper bound. OK
    // then reports the range, selects the text and puts the focus back on the edit.
    user.Type(kCount, "1x0-0");
    user.Click(IDOK);
    EXPECT_TRUE(user.IsOpen());
    EXPECT_EQ(dialog.count->selectedText(), "100");
    EXPECT_EQ(user.Focus(), kCount);
    // Closing skips the range check, so the message from OK stays the only one.
    dialog.close();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_THAT(desktop.Texts(), ElementsAre("Please enter a number from 1 to 99."));

  // A disabled edit isn't checked, so OK now passes with 100 still in it. GetValue returns that
  // number as it stands, and GetValueInRange brings it down to 99.
  dialog.EnableItem(kCount, false);
  EXPECT_EQ(Run(dialog, [](DialogUser& user) { user.Click(IDOK); }), IDOK);
  EXPECT_EQ(dialog.count->GetValue(), 100);
  EXPECT_EQ(dialog.count->GetValueInRange(), 99);
}

TEST_F(Dialogs, FailingHandlerIsReportedAndTheDialogGoesOn) {
  SampleDlg dialog;
  // The exception must not escape through the event loop. Its text becomes a message, and the
  // Cancel click that follows shows the dialog still works.
  dialog.onMore = [] { throw std::runtime_error("No room."); };
  Run(dialog, [](DialogUser& user) {
    user.Click(kMore);
    user.Click(IDCANCEL);
  });
  EXPECT_THAT(desktop.Texts(), ElementsAre("No room."));
}

TEST_F(Dialogs, F1AndTheHelpButtonAskForTheContextUnlessItIsZero) {
  // The run with 777 gives two requests, one from F1 and one from the button. The run with 0 gives
  // none, so the list ends with exactly two entries.
  for (const int context : {kSampleId, 0}) {
    SampleDlg dialog(nullptr, context);
    Run(dialog, [&](DialogUser& user) {
      // F1 is pressed inside the multi-line edit, so it has to work from a control that handles
      // keys itself.
      dialog.GotoItem(kNotes);
      user.Press(Qt::Key_F1);
      user.Click(IDHELP);
      user.Click(IDCANCEL);
    });
  }
  EXPECT_THAT(help, ElementsAre(kSampleId, kSampleId));
}

TEST_F(Dialogs, TabFollowsTheLayoutAndALabelLeadsToItsControl) {
  SampleDlg dialog;
  // Tab enters a radio group at its checked button, so one is chosen first to make the stop
  // predictable. The group then counts as one stop in the list below.
  RadioGroup(&dialog, kFirstRadio, 3).SetSelection(0);
  Run(dialog, [&](DialogUser& user) {
    for (const int id : {kName, kCount, kPath, kBox, kFirstRadio, kNotes, kMore}) {
      EXPECT_EQ(user.Focus(), id);
      user.Press(Qt::Key_Tab);
    }
    // Alt+C is the mnemonic of the label "&Count:", and the focus must land on the edit beside it,
    // as a label takes none.
    user.Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(user.Focus(), kCount);
    user.Click(IDCANCEL);
  });
}

TEST(Centering, StaysOnTheScreenWithTheTopLeftCornerFirst) {
  const QRect screen(0, 0, 800, 600);
  // Without an owner the screen is the frame: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
  EXPECT_EQ(CenteredPosition({200, 100}, std::nullopt, screen), QPoint(300, 250));
  EXPECT_EQ(CenteredPosition({200, 100}, QRect(100, 100, 301, 201), screen), QPoint(150, 150));
  // Centred on its owner the dialog would start at (750, 600), so it is pulled back to 800 - 200 =
  // 600 and 600 - 100 = 500.
  EXPECT_EQ(CenteredPosition({200, 100}, QRect(700, 550, 300, 200), screen), QPoint(600, 500));
  // Larger than the screen, it can't fit whole. The top left corner wins, and the right and bottom
  // edges run over.
  EXPECT_EQ(CenteredPosition({900, 700}, QRect(700, 550, 300, 200), screen), QPoint(0, 0));
  // This screen starts at -800, so the clamp has to use the screen's own edges and not zero.
  EXPECT_EQ(CenteredPosition({200, 100}, QRect(-900, 0, 50, 50), screen.translated(-800, 0)),
            QPoint(-800, 0));
}

TEST_F(Dialogs, RequiredTextGovernsOkAndTheLimitHoldsBackOnlyTheUser) {
  SampleDlg dialog;
  dialog.name->SetText("");
  const int result = Run(dialog, [&](DialogUser& user) {
    // With kTrimText two blanks count as no text, so OK is disabled and Enter must not end the
    // dialog.
    user.Type(kName, "  \n");
    EXPECT_FALSE(user.IsEnabled(IDOK));
    ASSERT_TRUE(user.IsOpen());
    dialog.SetDefaultButton(IDCANCEL);
    // The two blanks already there use up two of the five places, so "abc" goes in and "defg" is
    // ignored; trimming then leaves "abc". Enter gives IDOK although Cancel was made the default
    // just before.
    user.TypeKeys("abcdefg\n");
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.name->GetText(), "abc");

  // Text set by the program passes the limit uncut.
  dialog.SetItemText(kName, "longer than five");
  EXPECT_EQ(dialog.GetItemText(kName), "longer than five");
}

TEST_F(Dialogs, TextBecomesOneLineOfWindows1252WhileAPathKeepsItsBytes) {
  SampleDlg dialog;
  Run(dialog, [&](DialogUser& user) {
    // The euro sign has a Windows-1252 byte, 0x80, and the line end becomes a blank. The other two
    // characters have none and turn into one question mark each, even the emoji, which takes two
    // UTF-16 units.
    QApplication::clipboard()->setText("€\nЖ😀");
    user.Type(kName, "");
    user.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.name->GetText(), "\x80 ??");

    // A path set by the program keeps its invalid UTF-8 byte and its trailing blank, in spite of
    // kTrimText. A typed one is trimmed, and its letters stay UTF-8.
    dialog.path->SetPath("/not utf-8 \xFF ");
    EXPECT_EQ(dialog.path->GetPath(), "/not utf-8 \xFF ");
    user.Type(kPath, " /Жé ");
    EXPECT_EQ(dialog.path->GetPath(), "/Жé");
    user.Click(IDCANCEL);
  });
}

TEST_F(Dialogs, MultiLineEditCountsLineEndsTwiceAndLeavesAnUntouchedTextAlone) {
  SampleDlg dialog;
  dialog.notes->SetText("a\nb\xA0");
  Run(dialog, [&](DialogUser& user) {
    EXPECT_EQ(user.Text(kNotes), "a\nb\xA0");
    // A line end counts as two: "a?", the line end, the no-break space and "de" make 7 of 8. The
    // next line end would make 9 and is refused, "f" fills the last place and "g" is refused.
    user.Type(kNotes, "aЖ\n\u00A0de\nfg");
    // The literal is split because a hex escape takes in the hex digits after it, and "def" are
    // such digits.
    EXPECT_EQ(user.Text(kNotes),
              "a?\r\n\xA0"
              "def");
    user.Click(IDCANCEL);
  });
}

// Cut to fit, a pasted address list would end inside an address and send to a stranger.
TEST_F(Dialogs, APasteThatDoesNotFitIsRefusedWholeAndSaysSo) {
  SampleDlg dialog;
  Run(dialog, [&](DialogUser& user) {
    const auto paste = [&](int id, const char* text) {
      QApplication::clipboard()->setText(text);
      dialog.Item(id)->setFocus();
      // Ctrl+End leaves the caret at the end with nothing selected, so the paste adds to the text
      // instead of replacing it.
      user.Press(Qt::Key_End, Qt::ControlModifier);
      user.Press(Qt::Key_V, Qt::ControlModifier);
      QCoreApplication::processEvents();
    };
    paste(kName, "abcde");
    EXPECT_EQ(dialog.name->GetText(), "x");
    dialog.notes->SetText("ab");
    // 2 characters present, 5 new ones and a line end that counts twice make 9, one too many.
    // Without the line end's second count it would have fitted.
    paste(kNotes, "12\n345");
    EXPECT_EQ(user.Text(kNotes), "ab");
    EXPECT_THAT(desktop.Texts(),
                ElementsAre("Sorry!  This field holds at most 5 characters, so the text was not "
                            "pasted.",
                            "Sorry!  This field holds at most 8 characters, so the text was not "
                            "pasted."));

    desktop.messages.clear();
    // One character less makes exactly 8, which still fits.
    paste(kNotes, "1\n345");
    EXPECT_EQ(user.Text(kNotes), "ab1\r\n345");
    QApplication::clipboard()->setText("abcde");
    dialog.name->setFocus();
    user.Press(Qt::Key_A, Qt::ControlModifier);
    user.Press(Qt::Key_V, Qt::ControlModifier);
    user.TypeKeys("f");
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.name->GetText(), "abcde") << "a selection makes room";
    EXPECT_THAT(desktop.Texts(), testing::IsEmpty()) << "a key past the limit is only ignored";
    user.Click(IDCANCEL);
  });
}

TEST_F(Dialogs, RadioGroupAndGreyBox) {
  SampleDlg dialog;
  RadioGroup radios(&dialog, kFirstRadio, 3);
  // An index past the end goes to the last button, 7 to 2, and -1 clears the choice.
  for (const auto& [chosen, checked] : {std::pair(1, 1), {7, 2}, {-1, -1}, {0, 0}, {2, 2}}) {
    radios.SetSelection(chosen);
    EXPECT_EQ(radios.GetSelection(), checked) << chosen;
  }
  dialog.Item<QCheckBox>(kBox)->setCheckState(Qt::PartiallyChecked);
  EXPECT_FALSE(dialog.IsItemChecked(kBox));
}

TEST_F(Dialogs, FindStaysOpenUntilTheTextIsFound) {
  struct Finder : FindDlg {
    Finder() : FindDlg(nullptr, "Find", "", 100) {}
    // A true result means found and ends the dialog with IDOK; a false one keeps it open.
    bool Search(bool fromStart, const std::string& text) override {
      searches.push_back((fromStart ? "first " : "next ") + text);
      return !fromStart;
    }
    std::vector<std::string> searches;
  } finder;

  const int result = Run(finder, [](DialogUser& user) {
    EXPECT_FALSE(user.IsEnabled(FindDlg::kFindFirst) || user.IsEnabled(FindDlg::kFindNext));
    // The first Enter does nothing, as both buttons are disabled while there is no text. The
    // second starts a search from the beginning, and the leading blank is part of what is searched
    // for.
    user.TypeKeys("\n a\n");
    user.Click(FindDlg::kFindNext);
  });

  EXPECT_EQ(result, IDOK);
  EXPECT_THAT(finder.searches, ElementsAre("first  a", "next  a"));
}

TEST_F(Dialogs, ProgressFillsItsPhasesWhateverTheTotals) {
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  ProgressDlg progress(nullptr, 20697, "Nuvel", "Updating groups.  Please wait...");
  progress.BeginPhase(50);
  // A quarter of the phase's 50 is 12.5, shown as 12. Multiplying the amount by 50 first would
  // overflow 64 bits.
  progress.SetProgress(kHuge / 4 + 1, kHuge);
  EXPECT_EQ(progress.Value(), 12);
  // A total of zero counts as a finished phase and isn't divided by.
  progress.SetProgress(0, 0);
  EXPECT_EQ(progress.Value(), 50);
  progress.BeginPhase(100);
  // The second phase covers 50 to 100, so half of it is 75. An amount above its total stops at the
  // phase's end.
  progress.SetProgress(5, 10);
  EXPECT_EQ(progress.Value(), 75);
  progress.SetProgress(12, 10);
  EXPECT_EQ(progress.Value(), 100);
}

TEST_F(Dialogs, ProgressRunsTheLoopButLetsNoInputThrough) {
  OtherWindow other;
  {
    ProgressDlg progress(&other.button, 20696, "Nuvel Setup", "Copying newsgroups.");
    progress.Create();
    Mailbox mailbox;
    bool delivered = false;
    mailbox.Post([&] { delivered = true; });
    // Setting the value turns the event loop, which delivers the posted call.
    progress.SetValue(1);
    EXPECT_TRUE(delivered);

    DialogUser(&progress).Press(Qt::Key_F1);
    EXPECT_THAT(help, ElementsAre(20696));
    // Neither Escape nor close() takes the window away, though F1 was still answered. The other
    // window gets its input back when the block ends and destroys the dialog.
    DialogUser(&progress).Press(Qt::Key_Escape);
    progress.close();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(other.TakesInput());
  }
  EXPECT_TRUE(other.TakesInput());
}

TEST(TimeZoneList, SelectsTheFirstZoneOfAnOffsetOrGreenwich) {
  TZEdit zones(nullptr, kName);
  zones.SelectOffset(-300);
  EXPECT_EQ(GetControlText(&zones), "(GMT-05:00) Eastern Time (US & Canada)");
  EXPECT_EQ(zones.GetOffset(), -300);
  // No zone matches -270, so the first row is chosen and the earlier choice isn't kept.
  zones.SelectOffset(-270);
  EXPECT_EQ(zones.currentIndex(), 0);
}

TEST(ListControls, ExactSearchIgnoresCaseAndWrapsAround) {
  QComboBox combo;
  // Sorted without regard to case, the two forms of "a" take rows 0 and 1, then come "ab", "b" and
  // the accented word in row 4.
  for (const char* text : {"b", "ab", "A", "\xC9t\xE9", "a"}) AddSorted(combo, text, 0);
  EXPECT_EQ(GetComboBoxItemText(combo, 2), "ab");
  EXPECT_EQ(GetComboBoxItemText(combo, 5), "");
  // The search starts after the given row, so from 0 it finds row 1, and from 1 it wraps round to
  // row 0.
  EXPECT_EQ(FindComboBoxItemExact(combo, "a", 0), 1);
  EXPECT_EQ(FindComboBoxItemExact(combo, "a", 1), 0);
  EXPECT_EQ(FindComboBoxItemExact(combo, "\xE9T\xC9"), 4);
  // A mere beginning of an item is no exact match.
  EXPECT_EQ(FindComboBoxItemExact(combo, "\xC9"), std::nullopt);
}

TEST(TransferDialog, CopiesTextsChecksAndBuffersBothWays) {
  TTransferDialog dialog;
  auto* name = new YEdit(&dialog, kName);
  auto* count = new YEdit(&dialog, kCount);
  QCheckBox* box = ui::Check(kBox, "Box");
  // The check box comes without a parent, and the dialog has to be its ancestor to reach it by id
  // and to delete it.
  box->setParent(&dialog);
  QVariant buffer = "7";
  TTransferArray values;
  values[kName].text = "given";
  // Where an entry has a buffer, the buffer is used both ways and the text is passed over.
  values[kCount] = {.text = "unused", .buffer = &buffer};
  dialog.SetTransferArray(&values);

  dialog.TransferData(TTransferDialog::Direction::Set);
  EXPECT_EQ(name->GetText() + count->GetText(), "given7");

  name->SetText("typed");
  count->SetText("8");
  box->click();
  dialog.TransferData(TTransferDialog::Direction::Get);
  EXPECT_EQ(values[kName].text, "typed");
  EXPECT_EQ(values[kBox].check, Qt::Checked);
  EXPECT_EQ(buffer.toInt(), 8);
}

}  // namespace
}  // namespace nuvel
