/*
 * Checks how a stream of bytes is cut into lines, how the extra dot at the start of a line is
 * taken off and how a lone dot ends the text. Collector joins the pieces that Line receives, so
 * the same bytes can be fed in chunks of different sizes and compared.
 */
#include "online/tasks/task_stream.h"

#include <gmock/gmock.h>

namespace nuvel {
namespace {

using testing::ElementsAre;

struct Collector : TaskStream {
  void Line(std::string_view text, bool complete) override {
    joined += text;
    if (complete) lines.push_back(std::exchange(joined, {}));
    if (IsWholeLine()) wholeLines.emplace_back(text);
  }

  // Whether the text ended within these bytes.
  bool ReceiveInChunks(std::string_view bytes, size_t chunk) {
    for (size_t at = 0; at < bytes.size(); at += chunk) {
      if (!Receive(bytes.substr(at, chunk))) return true;
    }
    return false;
  }

  std::string joined;
  std::vector<std::string> lines;
  std::vector<std::string> wholeLines;
};

TEST(TaskStream, LinesDoNotDependOnWherePacketsEnd) {
  // A lone CR or LF stays in its line, and ".\rx" loses a dot without ending the text. What
  // follows the lone dot is not delivered.
  const std::string wire = "..abc\r\n\r\na\rb\nc\r\r\n..\r\n.\rx\r\n.\n\r\n.\r\nignored\r\n";
  for (size_t chunk = 1; chunk <= wire.size(); ++chunk) {
    Collector stream;
    EXPECT_TRUE(stream.ReceiveInChunks(wire, chunk));
    EXPECT_THAT(stream.lines, ElementsAre(".abc", "", "a\rb\nc\r", ".", "\rx", "\n")) << chunk;
    EXPECT_EQ(stream.LineCount(), 6);
  }
}

TEST(TaskStream, StoredTextKeepsItsDots) {
  Collector stream;
  // Stored text has no dot rules: a lone dot is a line, and "..a" keeps both.
  stream.ReceiveStored(".\r\n..a\r");
  stream.ReceiveStored("\nb\r\n");
  EXPECT_THAT(stream.lines, ElementsAre(".", "..a", "b"));
}

TEST(TaskStream, NoPieceOfAnOverlongLinePassesForALineOrForTheEnd) {
  constexpr size_t kBound = TaskStream::kMaxLineLength;
  for (const size_t length : {kBound, kBound + 1, kBound + 2, kBound + 3, kBound + 4, 3 * kBound}) {
    for (const size_t chunk : {size_t{1000}, kBound + 1, kBound + 4, 4 * kBound}) {
      const std::string dots(length, '.');
      Collector stream;
      EXPECT_TRUE(stream.ReceiveInChunks("." + dots + "\r\nnext\r\n.\r\n", chunk));
      EXPECT_TRUE(stream.lines == std::vector<std::string>({dots, "next"}))
          << length << " " << chunk;
      // At exactly kBound both lines arrive whole; one byte more and only "next" does.
      EXPECT_EQ(stream.wholeLines.size(), length == kBound ? 2u : 1u) << length << " " << chunk;
    }
  }
}

}  // namespace
}  // namespace nuvel
