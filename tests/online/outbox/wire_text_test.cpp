/*
 * Checks the last shaping of text before it is sent. WriteWrappedText breaks body lines at blanks
 * and doubles a leading dot; WriteFoldedHeader breaks long header lines. Both write CR LF, so the
 * tables below use plain line ends and convert them for the comparison.
 */
#include "online/outbox/wire_text.h"

#include <gmock/gmock.h>

#include <sstream>

#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

TEST(WireText, WrapsAtBlanksAndStuffsEveryLineThatBeginsWithADot) {
  const Workspace workspace;
  const struct {
    int lineLength;
    const char* text;
    const char* wire;
  } cases[] = {
      {10, "12345 7890\n", "12345 7890\n"},
      {10, "12345 78901\n", "12345\n78901\n"},
      {10, "12345 7890   next one", "12345 7890\nnext one\n"},
      {10, "12345     word\n", "12345\nword\n"},
      {10, "12345 7890  \nnext\n", "12345 7890\nnext\n"},
      {10, "a-word-longer-than-the-line  b c\n", "a-word-longer-than-the-line\nb c\n"},
      {10, "a a-word-longer-than-the-line\n", "a\na-word-longer-than-the-line\n"},
      {10, "    an-indented-long-word  b c\n", "    an-indented-long-word\nb c\n"},
      {10, "\t   an-indented-long-word\n", "\t   an-indented-long-word\n"},
      {10, "            \n", "\n"},
      {10, "> a quotation stays whole\n\n|so does this one\n",
       "> a quotation stays whole\n\n|so does this one\n"},
      {10, "a\tbc d\n", "a\tbc\nd\n"},
      {10, ".\n.a b.c\n12345678 .com\n", "..\n..a b.c\n12345678\n..com\n"},
      {10, "a\rb\r\n\r.\r\n", "ab\n..\n"},
      {5, "12345 7890 x\n", "12345 7890\nx\n"},
      {0, "12345 7890 x\n", "12345 7890 x\n"},
      {10, "", ""},
  };
  for (const auto& [lineLength, text, wire] : cases) {
    // Zero turns wrapping off, while 5 still lets the 10 characters of "12345 7890" through, so
    // small values are raised. A tab runs to the next multiple of eight: "a", tab, "bc" fills 10
    // columns. Dots are doubled after wrapping, as a break can bring ".com" to the start of a
    // line.
    SetIntSetting(SettingId::MessageLineLength, lineLength);
    std::ostringstream out;
    WriteWrappedText(out, text, Wrapping::On);
    EXPECT_EQ(out.str(), WithCrLf(wire)) << text;
  }
}

TEST(WireText, FoldsOnlyHeaderLinesOverTheLimitAndNeverLeavesALineEmpty) {
  // With "X: " in front this makes 998 characters, the longest line that stays unfolded.
  const std::string fills(995, 'a');
  const std::string huge(1200, 'b');
  const std::pair<std::string, std::string> cases[] = {
      {"X: " + fills, "X: " + fills},
      {"X: " + fills + " c d", "X: " + fills + "\n c d"},
      {"X: c  " + fills, "X: c\n  " + fills},
      {"X: " + fills + "    ", "X: " + fills},
      {"X: " + huge, "X: " + huge},
      {"X: " + huge + " " + huge + " c", "X: " + huge + "\n " + huge + "\n c"},
  };
  for (const auto& [line, wire] : cases) {
    std::ostringstream out;
    // The blank behind the colon is no place to fold, as it would leave "X:" with nothing after
    // it. A word over the limit stays whole.
    WriteFoldedHeader(out, "A: 1\r\n" + line + "\r\n");
    EXPECT_EQ(out.str(), WithCrLf("A: 1\n" + wire + "\n"));
  }
}

}  // namespace
}  // namespace nuvel
