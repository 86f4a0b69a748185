/*
 * Exercises a text widget from the outside: keys, mouse, input method, clipboard, dialogs and
 * scroll bars go in, and the tests compare the buffer, caret, selection, scroll place and screen.
 * The buffer belongs to the test and the widget works on it through a pointer, so edits are read
 * straight from the buffer. A fake clock and a recording desktop take the place of timers,
 * clipboard and message boxes. Tests begin with Open, which builds the widget on the buffer and
 * sizes it to ten lines.
 */
#include "toolkit/text/big_edit.h"

#include <QtTest/qtestkeyboard.h>
#include <gmock/gmock.h>

#include <QInputMethodEvent>
#include <QScrollBar>
#include <filesystem>
#include <random>

#include <sys/stat.h>

#include "core/base/xerror.h"
#include "core/settings/settings.h"
#include "support/engine/fake_clock.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/workspace.h"
#include "support/widgets/dialog_user.h"
#include "support/widgets/mouse.h"
#include "support/widgets/screen_copy.h"
#include "toolkit/dialogs/find_dlg.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

std::string NumberedLines(int count) {
  std::string text;
  for (int line = 0; line < count; ++line) text += "line " + std::to_string(line) + "\r\n";
  return text;
}

// A fixed font, with ten lines in view.
class BigEditTest : public testing::Test {
 protected:
  enum Mode { kEditing, kReadOnly };

  void Open(std::string_view content, Mode mode = kEditing, int wrapLimit = 0) {
    // Adds to what the buffer holds, so a test that opens a second time resets the buffer first.
    text.Append(content);
    edit = std::make_unique<BigEdit>(nullptr, mode == kReadOnly, false,
                                     TextOptions::FromSettings(true, wrapLimit));
    edit->SetText(&text);
    edit->resize(300, 200);
    ShowActive(*edit);
    const int border = edit->height() - edit->viewport()->height();
    edit->resize(300, border + edit->CaretRect({10, 0}).center().y());
    QCoreApplication::processEvents();
    ASSERT_EQ(edit->VisibleLines(), 10);
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(edit.get(), key, modifiers);
  }
  void Type(const char* keys) { QTest::keyClicks(edit.get(), keys); }
  QPoint At(int line, int column) const { return edit->CaretRect({line, column}).center(); }
  std::string Selected() const {
    const TextRange range = edit->Editor().Selection();
    return std::string(text.Text().substr(range.position, range.length));
  }
  // The text with a "|" at the caret.
  std::string Shown() const {
    return std::string(text.Text()).insert(edit->Editor().CaretOffset(), "|");
  }

  Workspace workspace;
  FakeClock clock;
  RecordingDesktop desktop;
  // Declared ahead of edit, which points to it, so that it is destroyed after the widget.
  TextBuf text;
  std::unique_ptr<BigEdit> edit;
};

TEST_F(BigEditTest, KeysMoveTheCaretAndEdit) {
  Open("one two\r\nab\r\n");
  // Backspace at the start and Delete at the end change nothing, and the final line end cannot be
  // removed or passed. Down from column 4 lands at column 2 of the short line, and Up then stays
  // in column 2. A "\r\n" counts as one step for Left, Right, Delete and Backspace. Ctrl+Up goes
  // back a word, and Ctrl+A leaves out the final line end. Escape and Ctrl+B must not type a
  // character.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
  } steps[] = {
      {Qt::Key_Backspace, {}, "|one two\r\nab\r\n"},
      {Qt::Key_Right, kCtrl, "one |two\r\nab\r\n"},
      {Qt::Key_Down, {}, "one two\r\nab|\r\n"},
      {Qt::Key_Right, {}, "one two\r\nab|\r\n"},
      {Qt::Key_Delete, {}, "one two\r\nab|\r\n"},
      {Qt::Key_Up, {}, "on|e two\r\nab\r\n"},
      {Qt::Key_Tab, {}, "on\t|e two\r\nab\r\n"},
      {Qt::Key_Return, {}, "on\t\r\n|e two\r\nab\r\n"},
      {Qt::Key_Left, {}, "on\t|\r\ne two\r\nab\r\n"},
      {Qt::Key_Delete, {}, "on\t|e two\r\nab\r\n"},
      {Qt::Key_End, kShift, "on\te two|\r\nab\r\n"},
      {Qt::Key_X, {}, "on\tx|\r\nab\r\n"},
      {Qt::Key_Escape, {}, "on\tx|\r\nab\r\n"},
      {Qt::Key_B, kCtrl, "on\tx|\r\nab\r\n"},
      {Qt::Key_Right, {}, "on\tx\r\n|ab\r\n"},
      {Qt::Key_Backspace, {}, "on\tx|ab\r\n"},
      {Qt::Key_Up, kCtrl, "on\t|xab\r\n"},
      {Qt::Key_Home, kShift, "|on\txab\r\n"},
      {Qt::Key_Backspace, {}, "|xab\r\n"},
      {Qt::Key_A, kCtrl, "xab|\r\n"},
      {Qt::Key_Delete, {}, "|\r\n"},
  };
  for (const auto& step : steps) {
    Key(step.key, step.modifiers);
    // Fatal, because each step goes on from the text and caret of the one before.
    ASSERT_EQ(Shown(), step.shown);
  }
}

TEST_F(BigEditTest, LastLineWithoutAnEndCanBeEditedAndLeft) {
  Open("one\r\ntwo");
  Key(Qt::Key_End, kCtrl);
  Type("!");
  EXPECT_EQ(Shown(), "one\r\ntwo!|");
  // Return ends "two!" and starts a finished line, so the 3 typed next has a line end behind it.
  Key(Qt::Key_Return);
  Type("3");
  EXPECT_EQ(Shown(), "one\r\ntwo!\r\n3|\r\n");
}

// The caret stays on the emptied line, and what is typed next lands there; nobody typed a line end
// for it, so none is added.
TEST_F(BigEditTest, EmptyingAnUnfinishedLastLineKeepsTheCaretOnItWithoutALineEnd) {
  const struct {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  } roads[] = {
      {"Backspace", {{Qt::Key_Backspace, {}}}},
      {"Left, Delete", {{Qt::Key_Left, {}}, {Qt::Key_Delete, {}}}},
      {"Shift+Home, Delete", {{Qt::Key_Home, kShift}, {Qt::Key_Delete, {}}}},
      {"Shift+Left, Ctrl+X", {{Qt::Key_Left, kShift}, {Qt::Key_X, kCtrl}}},
  };
  for (const auto& road : roads) {
    // Open appends, so without this each road would start with the text of the last.
    text = TextBuf();
    Open("abc\r\nx");
    Key(Qt::Key_End, kCtrl);
    for (const auto& [key, modifiers] : road.keys) Key(key, modifiers);
    EXPECT_EQ(Shown(), "abc\r\n|") << road.name;
    EXPECT_EQ(edit->Editor().Caret(), (TextPos{1, 0})) << road.name;
    Key(Qt::Key_Up);
    Key(Qt::Key_End, kCtrl);
    Type("z");
    EXPECT_EQ(Shown(), "abc\r\nz|") << road.name;
  }
  // Goes on from the last road's "abc\r\nz|": the first Backspace empties the line, the second
  // takes the line end above it.
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "abc|") << "the emptied line goes with its line end";
  text = TextBuf();
  Open("abc\r\n\r\nx");
  Key(Qt::Key_End, kCtrl);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "abc\r\n|") << "the empty line above takes the caret";
  EXPECT_EQ(edit->Editor().Caret(), (TextPos{1, 0}));
  text = TextBuf();
  Open("abc\r\nx");
  Key(Qt::Key_End, kCtrl);
  Key(Qt::Key_Left, kShift);
  // The typed character replaces the whole last line in one go, and still no line end is added.
  Type("y");
  EXPECT_EQ(Shown(), "abc\r\ny|");
}

// A few lines that fit offer nothing to scroll; more scroll until the last line is on top.
TEST_F(BigEditTest, OnlyATextLongerThanTheWindowOffersARangeToScroll) {
  Open(NumberedLines(3), kReadOnly);
  EXPECT_EQ(edit->verticalScrollBar()->maximum(), 0);
  text.Append(NumberedLines(20));
  // The buffer was changed directly, so the widget must be given it again to lay out all 23 lines.
  edit->SetText(&text);
  EXPECT_EQ(edit->verticalScrollBar()->maximum(), edit->Editor().Layout().LastLine());
}

TEST_F(BigEditTest, TypingWrapsAndBackspaceAtAContinuationTakesTheBlank) {
  Open("\r\n", kEditing, 7);
  Type("one two three");
  EXPECT_EQ(edit->Editor().Caret(), (TextPos{1, 5}));
  Key(Qt::Key_Home);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "one two|three\r\n");
}

TEST_F(BigEditTest, ComposedCharactersArriveAndForeignOnesBecomeQuestionMarks) {
  Open("\r\n");
  QInputMethodEvent composed;
  // The buffer holds one byte per character in Windows-1252: é is E9 and € is 80. The other two
  // have no place in it and become one "?" each, even the emoji, which is two UTF-16 units.
  composed.setCommitString(u"é€Ж😀"_qs);
  QCoreApplication::sendEvent(edit.get(), &composed);
  // A character typed with the group switch held is text, not a shortcut, and arrives as DF.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::GroupSwitchModifier, u"ß"_qs);
  QCoreApplication::sendEvent(edit.get(), &key);
  EXPECT_EQ(text.Text(),
            "\xE9\x80?"
            "?\xDF\r\n");
}

TEST_F(BigEditTest, ClipboardKeysCutCopyAndPaste) {
  Open("one two\r\n");
  Key(Qt::Key_Right, kCtrl | kShift);
  desktop.clipboardResult = ClipboardResult::CannotOpen;
  // Called directly, so that the exception reaches the test without passing through Qt's event
  // delivery.
  EXPECT_THROW(edit->Execute(CM_EDITCUT), XError);
  EXPECT_EQ(Selected(), "one ") << "what could not be copied is not lost";

  desktop.clipboardResult = ClipboardResult::Done;
  Key(Qt::Key_X, kCtrl);
  Key(Qt::Key_End);
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(Shown(), "twoone |\r\n");
  Key(Qt::Key_Home, kShift);
  Key(Qt::Key_Insert, kCtrl);
  // The first paste replaces the selection with the same text; the second adds a copy behind it.
  Key(Qt::Key_Insert, kShift);
  Key(Qt::Key_Insert, kShift);
  EXPECT_EQ(Shown(), "twoone twoone |\r\n");
}

TEST_F(BigEditTest, ReadOnlyTextChangesOnlyByRot13) {
  Open("Uryyb\r\n", kReadOnly);
  desktop.clipboard = "pasted";
  Key(Qt::Key_A, kCtrl);
  Type("x\t");
  for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return}) Key(key);
  // Pasting and cutting leave the text alone. Ctrl+R comes before Ctrl+C, so the clipboard shows
  // that the selection survived the change and the new text was copied.
  for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_R, Qt::Key_C}) Key(key, kCtrl);
  EXPECT_EQ(text.Text(), "Hello\r\n");
  EXPECT_EQ(desktop.clipboard, "Hello");
  EXPECT_FALSE(edit->StateOf(CM_INSERTTEXTFILE).enabled);
}

TEST_F(BigEditTest, ReadOnlyKeysScroll) {
  Open(NumberedLines(25), kReadOnly);
  const auto topAfter = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Key(key, modifiers);
    return edit->TopLine();
  };
  EXPECT_EQ(topAfter(Qt::Key_Down), 1);
  // A page is nine lines, one less than the window shows, so 1 becomes 10. Ctrl+End puts the last
  // ten of 25 lines in view, hence 15.
  EXPECT_EQ(topAfter(Qt::Key_PageDown), 10);
  EXPECT_EQ(topAfter(Qt::Key_End, kCtrl), 15);
  // With this value Page Down stops once the last line is in view. With 0 it goes on until the
  // last line is on top: 15 + 9 = 24.
  SetIntSetting(SettingId::ArticlePageDownMode, 1);
  EXPECT_EQ(topAfter(Qt::Key_PageDown), 15);
  SetIntSetting(SettingId::ArticlePageDownMode, 0);
  EXPECT_EQ(topAfter(Qt::Key_PageDown), 24);
  EXPECT_EQ(topAfter(Qt::Key_PageUp), 15);
  EXPECT_EQ(topAfter(Qt::Key_Home, kCtrl), 0);
  TurnWheel(edit->viewport(), 2);
  // Two wheel notches of three lines each. None of this scrolling has moved the caret.
  EXPECT_EQ(edit->TopLine(), 6);
  EXPECT_EQ(edit->Editor().CaretOffset(), 0);
}

TEST_F(BigEditTest, CaretStaysInView) {
  Open(NumberedLines(25) + std::string(200, 'x') + "\r\n");
  Key(Qt::Key_PageDown);
  EXPECT_EQ(edit->TopLine(), 9);
  EXPECT_EQ(edit->Editor().Caret().line, 9);
  Key(Qt::Key_End, kCtrl);
  // Blanks typed at the end of the longest line push the caret further right, and the view must
  // follow them sideways too.
  Type("      ");
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->viewport()->rect().contains(edit->CaretRect(edit->Editor().Caret())));
  Key(Qt::Key_Home);
  EXPECT_EQ(edit->horizontalScrollBar()->value(), 0);
}

TEST_F(BigEditTest, RewrappingKeepsTheTopLineAndTheSelection) {
  std::string paragraph;
  for (int word = 0; word < 100; ++word) paragraph += "word ";
  Open(paragraph + "\r\n" + NumberedLines(30), kReadOnly);
  edit->FindString(true, "line 7");
  edit->verticalScrollBar()->setValue(5);
  // Line numbers shift when the paragraph is wrapped anew, so the place is compared by text and
  // not by number.
  const auto expectSamePlace = [&] {
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->Editor().Layout().LineText(edit->TopLine()), "line 4");
    EXPECT_EQ(Selected(), "line 7");
  };
  edit->SetWordWrap(true);
  expectSamePlace();
  const int wideLines = edit->Editor().Layout().LineCount();
  edit->resize(150, edit->height());
  expectSamePlace();
  EXPECT_GT(edit->Editor().Layout().LineCount(), wideLines);
  // Text wrapped to the window leaves nothing to scroll sideways.
  EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
  edit->SetDisplayOptions(TextOptions::FromSettings(false, 0));
  expectSamePlace();
}

TEST_F(BigEditTest, MouseSelectsAndScrollsOutsideTheWindow) {
  Open(NumberedLines(30));
  QWidget* area = edit->viewport();
  DragMouse(area, At(1, 5), At(2, 4));
  EXPECT_EQ(Selected(), "1\r\nline");
  ClickMouse(area, At(1, 0), kShift);
  EXPECT_EQ(Selected(), "line ");
  DoubleClickMouse(area, At(3, 2));
  EXPECT_EQ(Selected(), "line");

  PressMouse(area, At(0, 0));
  // Below the window and right of the text, so the selection runs to the end of each line it
  // reaches. Scrolling goes on by the clock while the pointer stays there.
  MoveMouse(area, {250, area->height() + 20});
  clock.Advance(5'000);
  // The selection ends before the final line end, and the last ten of 30 lines are in view.
  EXPECT_EQ(Selected() + "\r\n", text.Text());
  EXPECT_EQ(edit->TopLine(), 20);
  ReleaseMouse(area, {250, area->height() + 20});
  // Long enough for the caret to stop blinking as well, since any ticker left over fails the
  // check.
  clock.Advance(60'000);
  EXPECT_EQ(clock.RunningTickers(), 0) << "neither scrolling nor blinking goes on for ever";
}

TEST_F(BigEditTest, FindSelectsEachMatchInTurn) {
  Open(NumberedLines(30), kReadOnly);
  // There is nothing to repeat before a first search.
  EXPECT_FALSE(edit->StateOf(CM_EDITFINDNEXT).enabled);
  DriveDialog([&] { Key(Qt::Key_F, kCtrl); },
              [](DialogUser& user) {
                // The "%s" must come back in the message unchanged, which shows that the text
                // searched for isn't used as a format. The second search ignores case.
                user.Type(FindDlg::kText, "100%s");
                user.Click(FindDlg::kFindFirst);
                user.Type(FindDlg::kText, "LINE 2");
                user.Click(FindDlg::kFindFirst);
              });
  EXPECT_THAT(desktop.Texts(), ElementsAre("Unable to find \"100%s\"."));
  EXPECT_EQ(edit->Editor().Caret(), (TextPos{2, 6}));
  Key(Qt::Key_G, kCtrl);
  EXPECT_EQ(edit->Editor().Caret(), (TextPos{20, 6}));
  EXPECT_EQ(edit->TopLine(), 11);
}

TEST_F(BigEditTest, CopyUrlGoesOnFromTheCaret) {
  Open("See <http://a.example/x>, or ftp://b.example/y.\r\n", kReadOnly);
  Key(Qt::Key_U, kCtrl);
  EXPECT_EQ(desktop.clipboard, "http://a.example/x");
  Key(Qt::Key_U, kCtrl);
  // The second press took the second address without its full stop. This third one finds no more
  // and leaves the clipboard as it was.
  Key(Qt::Key_U, kCtrl);
  EXPECT_EQ(desktop.clipboard, "ftp://b.example/y");
  // An unclosed bracket is no valid pattern; it is reported in a message and nothing is copied.
  SetStringSetting(SettingId::ArticleURLPattern, "[a-");
  Key(Qt::Key_U, kCtrl);
  EXPECT_THAT(desktop.Texts(),
              ElementsAre("Unable to find a URL.", "The URL Pattern \"[a-\" is invalid."));
}

TEST_F(BigEditTest, InsertedFileReplacesTheSelectionAndOnlyAFileReadMovesTheFolder) {
  Open("old rest\r\n");
  PutFile("note.txt", "a\nb");
  // A folder of its own, so that the setting would visibly change if the failed insert moved it.
  std::filesystem::create_directory("pipes");
  ASSERT_EQ(mkfifo("pipes/fifo", 0600), 0);
  const auto insert = [&](const std::string& name) {
    DriveDialog([&] { edit->Execute(CM_INSERTTEXTFILE); },
                [&](DialogUser& user) { user.ChooseFile(workspace.Path() + name); });
  };
  Key(Qt::Key_Right, kCtrl | kShift);
  insert("/note.txt");
  // "old " was selected and is replaced, and the bare "\n" of the file becomes "\r\n".
  EXPECT_EQ(Shown(), "a\r\nb|rest\r\n");
  const std::string remembered = GetStringSetting(SettingId::DirectoriesFiles);
  EXPECT_THAT(remembered, testing::StartsWith(workspace.Path() + "/, "));

  insert("/pipes/fifo");
  EXPECT_THAT(desktop.Texts(), ElementsAre(testing::StartsWith("Unable to open file")));
  EXPECT_EQ(GetStringSetting(SettingId::DirectoriesFiles), remembered);
}

TEST_F(BigEditTest, RandomKeysLeaveNothingStaleOnTheScreen) {
  Open("> a quoted line that is longer than the window is wide, by far\r\n" + NumberedLines(14),
       kEditing, 12);
  const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,      Qt::Key_Right,
                          Qt::Key_Home,   Qt::Key_End,      Qt::Key_Space,     Qt::Key_W,
                          Qt::Key_Return, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_PageUp};
  std::mt19937 random(3);
  for (int round = 0; round < 120; ++round) {
    for (int n = 0; n < 2; ++n) {
      // Three presses in four are plain and the rest hold Shift, so selections grow and are typed
      // over as lines wrap at 12.
      Key(keys[random() % std::size(keys)], random() % 4 ? Qt::NoModifier : kShift);
    }
    ASSERT_TRUE(ScreenIsUpToDate(*edit)) << round;
  }
}

}  // namespace
}  // namespace nuvel
