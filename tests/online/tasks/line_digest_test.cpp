/*
 * Feeds one enormous line to a LineDigest in pieces and checks what Take returns: the separators
 * and a bounded part of each field.
 */
#include "online/tasks/line_digest.h"

#include <gmock/gmock.h>

namespace nuvel {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// Forty megabytes of a line leave a few kilobytes, with every field where it was.
TEST(LineDigest, KeepsOfAnyLineTheStartOfEachFieldAndTheEndOfOne) {
  constexpr size_t kKept = LineDigest::kKeptPerField;
  const std::string block(65'536, 'a');
  LineDigest digest({'\t', 3, 1});
  for (int piece = 0; piece < 200; ++piece) digest.Add(block);
  digest.Add("\t<first>");
  for (int piece = 0; piece < 200; ++piece) digest.Add(block);
  digest.Add("<last>\tb");
  // The third field is the last, so these tabs count as its text: it keeps b and kKept - 1 tabs.
  // Three kept fields and two separators make 3 * kKept + 2.
  for (int piece = 0; piece < 200; ++piece) digest.Add(std::string(65'536, '\t'));

  const std::string line = digest.Take();
  EXPECT_EQ(line.size(), 3 * kKept + 2);
  EXPECT_EQ(line.substr(0, kKept + 1), std::string(kKept, 'a') + "\t");
  EXPECT_THAT(line.substr(kKept + 1, kKept), EndsWith("aaa<last>"));
  EXPECT_THAT(line.substr(2 * kKept + 1), StartsWith("\tb\t\t\t"));
  EXPECT_EQ(digest.Take(), "");
}

}  // namespace
}  // namespace nuvel
