/*
 * These tests pin down the system layer: the ANSI character set, the regular expressions, the
 * profile file and the event loop. The first three are checked by plain calls with exact expected
 * bytes. The event loop tests queue work first and then run the loop until a condition holds,
 * because nothing queued is heard before that.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/system/charset.h"
#include "platform/system/clock.h"
#include "platform/system/notice.h"
#include "platform/system/profile_file.h"
#include "platform/system/regexp.h"
#include "support/engine/recording_desktop.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

// This is an upper limit for a loop that never reaches its condition; a passing test ends as soon
// as the condition holds.
constexpr int kPatienceMs = 10'000;

TEST(Charset, EveryByteSurvivesUnicodeAndTheRestBecomesAQuestionMark) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(all)), all);
  // The euro sign and the oe ligature have bytes of their own, 0x80 and 0x9C. The Cyrillic letter,
  // the emoji and U+0080 have none and give one question mark each, although the emoji takes two
  // UTF-16 units.
  EXPECT_EQ(UnicodeToAnsi(u"\u20AC\u0153 \u0416\U0001F600\u0080"), "\x80\x9C ???");
  // The multiplication sign 0xD7 lies among the capital letters but has no small form, so it must
  // stay as it is.
  EXPECT_EQ(AnsiLower("\xC9\xD7\x8A\x9FQ"), "\xE9\xD7\x9A\xFFq");
  EXPECT_LT(CompareIgnoringCase("alt", "ALT.a"), 0);
  // An accented letter sorts behind z, not beside its plain letter.
  EXPECT_GT(CompareIgnoringCase("\xC9", "z"), 0);
}

// Round brackets, bars and braces stand for themselves in this dialect, and a backslash only makes
// the next character literal, so \d finds the letter d and not a digit. Patterns and texts are
// bytes, so a lone 0xE9 is a character.
TEST(Regexp, FindsWhatThePatternSaysAndNothingThatOnlyQtWouldRead) {
  const struct {
    const char* pattern;
    const char* text;
    const char* match;
  } cases[] = {
      {R"([a-z]+:/[^ \t\r\n>)\]]*[a-z/])", "see <http://a.b/c>.", "http://a.b/c"},
      {R"([(\[ ][0-9]+ */ *[0-9]+[)\] ])", "pic [2 / 15] x", "[2 / 15]"},
      {"[0-9]+$", "1 of 23", "23"},
      {"(a|b){2}", "ab (a|b){2}", "(a|b){2}"},
      {R"(\d)", "1d", "d"},
      {"\xE9+", "caf\xE9\xE9", "\xE9\xE9"},
  };
  for (const auto& c : cases) {
    const auto match = TRegexp(c.pattern).Find(c.text);
    ASSERT_TRUE(match) << c.pattern;
    EXPECT_EQ(std::string(c.text).substr(match->position, match->length), c.match);
  }
  for (const char* broken : {"", "[a-", "*a"}) EXPECT_FALSE(TRegexp(broken).IsValid()) << broken;
}

TEST(Regexp, MatchesAUrlAsLongAsAWholeArticle) {
  const std::string text = "a: b http://" + std::string(59'000, 'x');
  const auto match = TRegexp("[a-z]+:/[^ ]*[a-z]").Find(text, 2);
  ASSERT_TRUE(match);
  // The search starts at offset 2, but the position counts from the start of the text: "a: b " is
  // five bytes long.
  EXPECT_EQ(match->position, 5u);
  EXPECT_EQ(match->length, text.size() - 5);
}

TEST(ProfileFile, AChangeKeepsCommentsOrderUnknownKeysAndLineEnds) {
  ProfileFile profile("; mine\n[A]\n;x=0\n x = \" 1 \" \nodd=2\n\n[B]\nx=3");
  EXPECT_EQ(profile.Get("a", "X"), " 1 ");
  EXPECT_EQ(profile.Get("B", "odd"), std::nullopt);
  profile.Set("A", "x", "4");
  // The line break in the value turns into two spaces; written as it is, it would open a second
  // [B] section. The new key goes behind the last entry of its section, before the blank line.
  profile.Set("A", "y", "5\r\n[B]");
  profile.Set("C", "z", "6");
  EXPECT_EQ(profile.Text(), "; mine\n[A]\n;x=0\nx=4\nodd=2\ny=5  [B]\n\n[B]\nx=3\n\n[C]\nz=6\n");
}

// The mark stands before the first bracket, so a reader that took it for text would miss the
// section.
TEST(ProfileFile, AByteOrderMarkHidesNoSectionAndStaysInFront) {
  const std::string mark = "\xEF\xBB\xBF";
  ProfileFile profile(mark + "[Profile]\r\nFullName=\"Ann\"\r\n");
  EXPECT_EQ(profile.Get("Profile", "FullName"), "Ann");
  profile.Set("Profile", "FullName", "\"Bo\"");
  EXPECT_EQ(profile.Text(), mark + "[Profile]\r\nFullName=\"Bo\"\r\n");
}

TEST(EventLoop, PostsKeepTheirOrderSurviveAnExceptionAndSkipWhoIsGone) {
  RecordingDesktop desktop;
  std::vector<int> heard;
  Notice<int> notice;
  const Subscription stays = notice.Subscribe([&](int n) { heard.push_back(n); });
  Subscription leaves = notice.Subscribe([&](int n) { heard.push_back(-n); });
  Mailbox mailbox;

  notice.Post(1);
  mailbox.Post([] { throw std::runtime_error("100%s broken"); });
  // This mailbox is a temporary that is gone at the end of the statement, so its post must never
  // run and 99 must not be heard.
  Mailbox().Post([&] { heard.push_back(99); });
  notice.Post(2);
  // The subscription ends after both posts but before their delivery, so neither -1 nor -2 may
  // arrive.
  leaves.reset();

  ASSERT_TRUE(RunLoopUntil([&] { return heard.size() >= 2; }, kPatienceMs));
  EXPECT_THAT(heard, ElementsAre(1, 2));
  EXPECT_THAT(desktop.Texts(), ElementsAre("100%s broken"));
}

TEST(EventLoop, IdleWorkRunsOnlyWhileItIsAskedFor) {
  int passes = 0;
  // The handler asks for another pass by returning true: passes 1 and 2 do, and pass 3 returns
  // false and ends it.
  const IdleHandler handler([&] { return ++passes < 3; });
  RequestIdle();
  ASSERT_TRUE(RunLoopUntil([&] { return passes == 3; }, kPatienceMs));

  int ticks = 0;
  std::unique_ptr<Ticker> ticker = Clock::Get().StartTicker(1, [&] {
    // The ticker is destroyed from within its own callback, which must be allowed. Its ticks also
    // keep the loop turning, so an idle handler that ran unasked would raise passes above 3.
    if (++ticks == 3) ticker.reset();
  });
  ASSERT_TRUE(RunLoopUntil([&] { return !ticker; }, kPatienceMs));
  EXPECT_EQ(passes, 3);
}

}  // namespace
}  // namespace nuvel
