/*
 * Checks the text search and the edit buffer behind it. StringFinder is compared with a plain
 * search on random strings, while TextBuf is filled by appending, typing, pasting, streams and
 * files and then read back. Several tests turn on the line end that a new buffer already holds and
 * on the limit to its length.
 */
#include <gmock/gmock.h>

#include <random>

#include "core/files/file.h"
#include "core/files/stream_file.h"
#include "core/text/string_finder.h"
#include "core/text/text_buf.h"
#include "platform/system/charset.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::EndsWith;

TEST(StringFinder, FindsWhatAPlainSearchOfTheLowerCaseFinds) {
  std::mt19937 random(1);
  const auto text = [&](size_t length) {
    std::string letters;
    while (letters.size() < length) letters += "aAb\xE9\xC9"[random() % 5];
    return letters;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string pattern = text(1 + random() % 4);
    const std::string haystack = text(random() % 30);
    ASSERT_EQ(StringFinder(pattern).Find(haystack).value_or(std::string::npos),
              AnsiLower(haystack).find(AnsiLower(pattern)));
  }
  // std::string::find would report an empty pattern at 0, so this case stays out of the comparison
  // above.
  EXPECT_FALSE(StringFinder("").Find("text"));
}

TEST(TextBuf, OnlyTheFirstAppendReplacesTheLineEndOfANewBuffer) {
  TextBuf text;
  // The flush splits the output into two appends; the second must not replace the line end that
  // the first one brought.
  OTextBufStream(text) << "\r\n" << std::flush << "second line";
  EXPECT_EQ(text.Text(), "\r\nsecond line");

  TextBuf typed;
  typed.InsertChar(0, 'x');
  typed.Append("y");
  EXPECT_EQ(typed.Text(), "x\r\ny");
}

TEST(TextBuf, NeverGrowsPastItsLimitAndSaysSoOnlyForAPaste) {
  RecordingDesktop desktop;
  TextBuf text;
  text.Append(std::string(59'998, 'x'));
  EXPECT_EQ(text.InsertNewline(0), 0);
  desktop.clipboard = "a\r\nb";
  // The paste takes the a and stops before the line end, which does not fit whole; this shortening
  // causes the single message.
  EXPECT_EQ(text.PasteFromClipboard(0), 1);
  EXPECT_EQ(text.InsertChar(0, 'c'), 1);
  EXPECT_EQ(text.InsertChar(0, 'd'), 0);
  EXPECT_EQ(text.Text().substr(0, 3), "cax");
  EXPECT_EQ(desktop.messages.size(), 1u);

  desktop.clipboardResult = ClipboardResult::CannotOpen;
  EXPECT_THROW(text.CopyToClipboard(0, 1), XError);
}

TEST(TextBuf, ALongArticleIsCutWithANoticeAndAFileGetsWholeLineEnds) {
  const Workspace workspace;
  BlkFile file("f");
  for (const size_t length : {59'699, 59'700, 80'000}) {
    IStreamFile stream(file, StreamFile::Store(file, std::string(length, 'x')));
    const TextBuf text(&stream, length);
    EXPECT_THAT(std::string(text.Text()), EndsWith(length < 59'700 ? "x" : "as a file.]\r\n"));
    EXPECT_LE(text.Length(), TextBuf::kMaxLength);
  }
  PutFile("t", "a\nb\r\n\nc");
  TextBuf text;
  // Nine characters go in, with LF made CRLF; the last two of the eleven below are the buffer's
  // own line end.
  EXPECT_EQ(text.InsertFile(0, File("t", OpenMode::Read)), 9);
  EXPECT_EQ(text.Text(), "a\r\nb\r\n\r\nc\r\n");
}

TEST(TextBuf, MovesByWordsRotatesAndFinds) {
  TextBuf text;
  text.Append("One  two\r\n\tTWO 1\xE9");
  // Each row holds a start, the word before it and the word after it. The text is 17 long, so from
  // 17 the next boundary is 17 itself.
  const int starts[][3] = {{0, 0, 5}, {2, 0, 5}, {5, 0, 11}, {9, 5, 11}, {11, 5, 15}, {17, 15, 17}};
  for (const auto& [from, previous, next] : starts) {
    EXPECT_EQ(text.WordBoundary(-1, from), previous) << from;
    EXPECT_EQ(text.WordBoundary(+1, from), next) << from;
  }
  EXPECT_EQ(text.FindText(6, "two"), (TextRange{11, 3}));
  EXPECT_FALSE(text.FindText(1000, "two"));
  // The count reaches past the end and is cut there; digits and the accented letter stay as they
  // are.
  text.Rot13(5, 1000);
  EXPECT_EQ(text.Text(), "One  gjb\r\n\tGJB 1\xE9");
}

}  // namespace
}  // namespace nuvel
