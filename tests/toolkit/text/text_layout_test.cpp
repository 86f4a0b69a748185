/*
 * Tests line breaking by itself against tables, then an editor that updates its lines after each
 * edit. The main check makes random edits and compares the editor's lines with those of a new
 * layout of the same text, so a shortcut in the update shows as a difference. The editor must also
 * report a range covering each line that changed.
 */
#include <gmock/gmock.h>

#include <random>

#include "toolkit/text/text_editor.h"

namespace nuvel {
namespace {

using Lines = std::vector<std::string>;

// Every character is one pixel wide, but "W" three.
LayoutRules Rules(double wrapWidth, int wrapLimit) {
  LayoutRules rules{.tabStopWidth = 4, .wrapLimit = wrapLimit, .quoteMarkers = ">"};
  rules.charWidths.fill(1);
  rules.charWidths['W'] = 3;
  // A width of 0 leaves wrapWidth unset, so lines don't break by pixels; wrapLimit counts
  // characters.
  if (wrapWidth > 0) rules.wrapWidth = wrapWidth;
  return rules;
}

// A quoted line has a "*" before it.
Lines LinesOf(const TextLayout& layout) {
  Lines lines;
  for (int line = 0; line < layout.LineCount(); ++line) {
    lines.push_back((layout.Lines()[line].quoted ? "*" : "") + std::string(layout.LineText(line)));
  }
  return lines;
}

TEST(TextLayoutTest, BreaksBehindBlanks) {
  // Blanks at the end of a line may hang over the limit, and a word that is too long stays whole.
  // With tab stops at 4 and 8, "a\tb\t" fills 8 exactly, so c moves down. A quoted line ignores
  // the character limit but not the width, and its continuation counts as quoted; a ">" that only
  // a break put first does not.
  const struct {
    const char* text;
    double width;
    int limit;
    Lines lines;
  } cases[] = {
      {"", 0, 0, {""}},
      {"one\r\n\r\nbare\nlast", 0, 0, {"one", "", "bare", "last"}},
      {"aa bb cc dd\r\n", 5, 0, {"aa bb ", "cc dd"}},
      {"aa bb      \r\n", 5, 0, {"aa bb      "}},
      {"WW b\r\n", 7, 0, {"WW ", "b"}},
      {"a\tb\tc\r\n", 8, 0, {"a\tb\t", "c"}},
      {"a toolongword  b\r\n", 5, 0, {"a ", "toolongword  ", "b"}},
      {"   toolongword\r\n", 5, 0, {"   ", "toolongword"}},
      {"> a b c d\r\na b > d\r\n", 0, 3, {"*> a b c d", "a b ", "> d"}},
      {"> a b c d\r\n", 5, 3, {"*> a b ", "*c d"}},
  };
  for (const auto& test : cases) {
    TextLayout layout;
    layout.Layout(test.text, Rules(test.width, test.limit));
    EXPECT_EQ(LinesOf(layout), test.lines);
  }
}

TEST(TextLayoutTest, PointFallsToTheNearerSideOfACharacter) {
  TextLayout layout;
  layout.Layout("aW\tb\r\n", Rules(0, 0));
  // W covers 1 to 4 with its middle at 2.5, so 2.5 falls before it and 2.6 behind it. The tab runs
  // from 4 to the stop at 8, with its middle at 6.
  for (const auto& [x, column] : {std::pair{-5.0, 0}, {2.5, 1}, {2.6, 2}, {6.1, 3}, {99.0, 4}}) {
    EXPECT_EQ(layout.PosAt(0, x).column, column) << x;
  }
  EXPECT_EQ(layout.WidestLine(), 9);
}

std::string RandomText(std::mt19937& random, int pieces) {
  const char* words[] = {" ",          " ",  " ", "a",    "bc", "W",
                         "defghijklm", "\t", ">", "\r\n", "\n", "\r"};
  std::string text;
  while (pieces-- > 0) text += words[random() % std::size(words)];
  return text;
}

void EditAtRandom(TextEditor& editor, std::mt19937& random) {
  const int start = static_cast<int>(random() % (editor.Text()->Length() + 1));
  // One selection in four has a length, up to 39, and may reach past the end of the text.
  editor.Select({start, random() % 4 ? 0 : static_cast<int>(random() % 40)});
  // Drops changes already noted, so the range taken later is due to this edit alone.
  editor.TakeChangedLines();
  const std::string text = RandomText(random, random() % 4 ? 1 : 12);
  switch (random() % 6) {
    case 0:
      return editor.Backspace();
    case 1:
      return editor.Delete();
    case 2:
      return editor.Rot13();
    case 3:
      return editor.Type(text[0]);
    // Takes cases 4 and 5, so inserting is twice as likely as each other edit and the text doesn't
    // run dry.
    default:
      editor.Insert([&](TextBuf& buffer, int at) { return buffer.InsertText(at, text); });
  }
}

TEST(TextEditorTest, RandomEditsLeaveTheLinesOfAFreshLayoutAndReportThoseThatChanged) {
  std::mt19937 random(7);
  for (const LayoutRules& rules : {Rules(0, 0), Rules(12, 0), Rules(0, 9), Rules(20, 9)}) {
    TextBuf text;
    text.Append(RandomText(random, 40));
    TextEditor editor;
    editor.SetRules(rules);
    editor.SetText(&text);
    for (int round = 0; round < 1500; ++round) {
      const Lines before = LinesOf(editor.Layout());
      EditAtRandom(editor, random);
      TextLayout fresh;
      // An emptied last line can be kept open, which the text alone doesn't tell, so the new
      // layout has to be told.
      fresh.SetOpenEnd(editor.Layout().OpenEnd());
      fresh.Layout(text.Text(), rules);
      ASSERT_EQ(editor.Layout().Lines(), fresh.Lines()) << testing::PrintToString(text.Text());
      ASSERT_EQ(editor.Layout().WidestLine(), fresh.WidestLine());

      const Lines after = LinesOf(fresh);
      // No report becomes the empty range 0 to -1, so then every line must be unchanged.
      const LineRange changed = editor.TakeChangedLines().value_or(LineRange{0, -1});
      for (int line = 0; line < std::max(std::ssize(before), std::ssize(after)); ++line) {
        if (line >= changed.first && line <= changed.last) continue;
        // at() throws when one side has no such line, so lines added or dropped at the end must be
        // within the reported range as well.
        ASSERT_EQ(before.at(line), after.at(line));
      }
    }
  }
}

TEST(TextEditorTest, EditsAtTheLimitsOfLinesAndLength) {
  TextBuf text;
  std::string lines;
  for (int line = 0; line < TextLayout::kMaxLines + 1; ++line) lines += "a\r\n";
  text.Append(lines + std::string(TextBuf::kMaxLength, 'z'));
  TextEditor editor;
  editor.SetText(&text);
  // The buffer is already full, so the character is refused and the caret stays at 0.
  editor.Type('x');
  EXPECT_EQ(editor.CaretOffset(), 0);
  EXPECT_EQ(editor.Layout().LineCount(), TextLayout::kMaxLines);
  EXPECT_EQ(editor.Layout().LineText(editor.Layout().LastLine()), "a");

  // Six characters are two lines of "a\r\n". Without them kMaxLines - 1 such lines remain, and the
  // long run of z becomes the last line that fits.
  editor.Select({0, 6});
  editor.Delete();
  EXPECT_TRUE(editor.Layout().LineText(editor.Layout().LastLine()).ends_with("zz"));
}

}  // namespace
}  // namespace nuvel
