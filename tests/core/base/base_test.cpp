/*
 * Tests the basic building blocks: handles, errors, allocation counting, formatting, message
 * boxes, number sets and timers. Expected values are mostly written out; the set is also compared
 * with std::set over many random changes. Time comes from a FakeClock that moves only when a test
 * advances it, and boxes go to a RecordingDesktop, so nothing waits for a clock or a user.
 */
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "core/base/allocation.h"
#include "core/base/big_array.h"
#include "core/base/message_box.h"
#include "core/base/ptr.h"
#include "core/base/stop_watch.h"
#include "core/base/win_timer.h"
#include "core/base/xerror.h"
#include "platform/system/string_resources.h"
#include "support/engine/fake_clock.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/set_printing.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Ptr, ThePointeeGoesWithItsLastHandle) {
  const auto alive = std::make_shared<int>();
  using Pointee = std::shared_ptr<int>;
  {
    Ptr<Pointee> first = MakePtr<Pointee>(alive);
    Ptr<Pointee> second;
    // Assigning the same pointee twice must neither free it nor leave a surplus reference that
    // would keep it alive.
    second = first;
    second = first;
    EXPECT_EQ(first.Release(), second.Get());
    EXPECT_FALSE(first);
    first = second;
    first.Reset(new Pointee(alive));
    // The three owners are `alive` itself, the pointee still held by `second`, and the new one in
    // `first`.
    EXPECT_EQ(alive.use_count(), 3);
    second.Reset();
    EXPECT_EQ(alive.use_count(), 2);
    // Both elements hold a reference, so the final count of 1 shows that the whole array was
    // destroyed.
    const PtrA<Pointee> array(new Pointee[2]{alive, alive});
  }
  EXPECT_EQ(alive.use_count(), 1);
}

TEST(XError, ShowsItsCodeOnlyWhenItHasNoMessage) {
  // The code is split into its top 8 bits, the next 9 and the lowest 15: 0x30108149 gives 0x30 =
  // 48, 0x21 = 33 and 0x149 = 329.
  EXPECT_EQ(XError::Text(0x30108149, -1), "Internal error [048.033.00329]");
  EXPECT_EQ(XError::Text(0x100B80D5, 77), "Unknown error [016.023.00213]");
  EXPECT_STREQ(XError(1, IDS_INVALID_DATE).what(), "Attempt to set Date to invalid date.");
}

TEST(Allocation, IsCountedAndFailsWithItsText) {
  const int64_t before = LiveAllocationCount();
  const auto held = std::make_unique<std::string>(1000, 'x');
  // One allocation is the string object, the other its buffer, since 1000 characters do not fit
  // inside the object.
  EXPECT_EQ(LiveAllocationCount(), before + 2);
  EXPECT_THAT([] { BigArray<int32_t>(SIZE_MAX / 4); },
              ThrowsMessage<std::bad_alloc>(
                  StrEq("BigArray alloc failed size=4 count=4611686018427387903")));
}

TEST(Format, FollowsTheArgumentsOwnTypes) {
  // The width comes from the argument and not from the format, so a size_t under %d or an int8_t
  // under %ld is read correctly.
  EXPECT_EQ(FormatString("%lu %ld %d %hx", 4'000'000'000u, int8_t{-5}, size_t{7}, 0x101),
            "4000000000 -5 7 101");
  EXPECT_EQ(FormatString("%08lx.%s|%02X|%03d|%o|%c|%3u|%-3u|", 0xBEEF, "idx", 10, -4, 8, '+', 1, 2),
            "0000beef.idx|0A|-04|10|+|  1|2  |");
  // The percent signs inside the argument are plain text: %.3s cuts it to "%n%" and nothing in it
  // is interpreted. %.*s takes 2 as its precision, giving "na".
  EXPECT_EQ(FormatString("%.3s %.*s%u (%%lu%%%%)", std::string("%n%s%s"), 2, "name", 10),
            "%n% na10 (%lu%%)");
  // The text under %d is printed as text; the %s without an argument and the lone % at the end
  // print nothing.
  EXPECT_EQ(FormatString("%s %d %s%", 1, "two"), "1 two ");
  // FormatString cuts its result at 541 characters; FormatWhole does not.
  EXPECT_EQ(FormatString("%s", std::string(600, 'x')).size(), 541u);
  EXPECT_EQ(FormatWhole("%s", std::string(600, 'x')).size(), 600u);

  char buffer[4] = "xxx";
  // Three digits and the terminator fill the buffer. The result is the length stored, not the 5
  // that snprintf would return.
  EXPECT_EQ(StrFormatN(buffer, sizeof buffer, "%d", 12345), 3u);
  EXPECT_STREQ(buffer, "123");
}

TEST(MessageBox, TakesItsCaptionFromTheCallTheOwnerOrTheProgram) {
  RecordingDesktop desktop;
  desktop.ownerTitle = "Owner";
  // The argument is itself "%s" and arrives unchanged, so the finished text is not formatted a
  // second time.
  MessageBoxFmt(MB_OK, {}, "a %s", "%s");
  MessageBoxText(MB_OWNERCAPTION | MB_ICONSTOP, {}, "b");
  MessageBoxId(MB_OK, IDS_FIND, IDS_UNABLE_TO_FIND, "c");
  EXPECT_THAT(desktop.messages,
              ElementsAre(testing::FieldsAre(MB_OK, "Nuvel", "a %s"),
                          testing::FieldsAre(MB_ICONSTOP, "Owner", "b"),
                          testing::FieldsAre(MB_OK, "Find", "Unable to find \"c\".")));
}

std::set<int> Members(const SetN& set) {
  std::set<int> members;
  for (const int member : set) members.insert(member);
  return members;
}

// The numbers below 1000 for which `isMember` holds.
std::set<int> Where(const std::function<bool(int)>& isMember) {
  std::set<int> members;
  for (int n = 0; n < 1000; ++n) {
    if (isMember(n)) members.insert(n);
  }
  return members;
}

TEST(SetN, AgreesWithAPlainSetAndNeverChangesItsCopies) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1);
  SetN set;
  for (int round = 0; round < 3000; ++round) {
    const int a = static_cast<int>(random() % 200);
    const int b = static_cast<int>(random() % 200);
    // Taken before the change, so that storage shared between the two sets would show up as a
    // changed copy.
    const SetN copy = set;
    const std::set<int> old = Members(set);
    const auto had = [&](int n) { return old.contains(n); };
    const auto between = [&](int n) { return n >= a && n < b; };
    SetN range;
    range.PutRange(a, b, true);
    // Pairs a change with the rule for membership afterwards. InsertGap moves members from a
    // upwards by one and leaves a absent; RemoveAt drops a and moves the later ones down. The
    // ranges are half open, so they are empty when b is not above a.
    const std::pair<std::function<void()>, std::function<bool(int)>> changes[] = {
        {[&] { set.Add(a); }, [&](int n) { return had(n) || n == a; }},
        {[&] { set.Remove(a); }, [&](int n) { return had(n) && n != a; }},
        {[&] { set.InsertGap(a); }, [&](int n) { return n != a && had(n > a ? n - 1 : n); }},
        {[&] { set.RemoveAt(a); }, [&](int n) { return had(n >= a ? n + 1 : n); }},
        {[&] { set.Truncate(a); }, [&](int n) { return had(n) && n < a; }},
        {[&] { set.Fill(a); }, [&](int n) { return n < a; }},
        {[&] { set |= range; }, [&](int n) { return had(n) || between(n); }},
        {[&] { set &= range; }, [&](int n) { return had(n) && between(n); }},
        {[&] { set ^= range; }, [&](int n) { return had(n) != between(n); }},
        {[&] { set -= range; }, [&](int n) { return had(n) && !between(n); }},
    };
    const auto& [change, expected] = changes[random() % std::size(changes)];
    change();
    const std::set<int> now = Where(expected);
    ASSERT_EQ(Members(set), now) << "round " << round;
    ASSERT_EQ(Members(copy), old);
    ASSERT_EQ(set == copy, now == old);
    ASSERT_EQ(set.Count(), static_cast<int>(now.size()));
    std::set<int> visited;
    set.ForEachMember([&](int n) { visited.insert(n); });
    ASSERT_EQ(visited, now);
    ASSERT_EQ(set.LastMember(), now.empty() ? -1 : *now.rbegin());
    ASSERT_EQ(set.NextAbsent(a), *Where([&](int n) { return n >= a && !now.contains(n); }).begin());
    // The max shows that a itself is looked at even when b is not above it.
    ASSERT_EQ(set.ContainsAny(a, b), now.lower_bound(a) != now.lower_bound(std::max(b, a + 1)));
  }
}

TEST(SetN, InsertGapKeepsTheTopMember) {
  // 63 to 64 crosses into the next storage word, so the top bit has to be carried over and not
  // dropped.
  SetN set = SetN::Of({1, 3, 63});
  set.InsertGap(3);
  EXPECT_EQ(set, SetN::Of({1, 4, 64}));
}

TEST(SetN, IsStoredAsWordsUpToTheLastThatIsNotZero) {
  EXPECT_EQ(SetN(500).DataSize(), 0u);
  // Words have 16 bits, low byte first. 0 and 9 give 0x0201, stored as 01 02; 16 to 31 are absent;
  // 40 is bit 8 of the third word, stored as 00 01.
  EXPECT_EQ(SetN::Of({0, 9, 40}).Data(), Hex("0102 0000 0001"));
  SetN read;
  Hex("0102 0000 0001").copy(read.RawBuffer(6), 6);
  EXPECT_EQ(read, SetN::Of({0, 9, 40}));

  // Member 524,271 is the last bit of word 32,767, which makes 65,534 bytes. One more would need
  // 65,536, and that is refused.
  EXPECT_EQ(SetN::Of({524'271}).DataSize(), 65'534u);
  EXPECT_THROW(SetN::Of({524'272}).Data(), XError);
  EXPECT_THROW(read.Add(-1), XError);
  EXPECT_THROW(read.Add(SetN::kLimit), XError);
}

struct TestTimer : WinTimer {
  TestTimer(int intervalMs, std::function<void()> action)
      : WinTimer(intervalMs), onTick(std::move(action)) {}
  // Runs a copy, because the action may delete this timer and with it onTick while it is being
  // called.
  void Tick(int64_t) override { std::function<void()>{onTick}(); }
  std::function<void()> onTick;
};

TEST(WinTimer, TimersShareOneTickThatExistsOnlyWhileTheyDo) {
  FakeClock clock;
  // Starts beyond 32 bits of milliseconds, where a narrower counter would have wrapped.
  clock.Advance(int64_t{1} << 32);
  int slow = 0;
  int fast = 0;
  {
    const TestTimer everyFive(5000, [&] { ++slow; });
    const TestTimer everyHalf(500, [&] { ++fast; });
    EXPECT_EQ(clock.RunningTickers(), 1);
    // One millisecond short of 15 seconds: the slow timer has run at 5 and 10 seconds. The shared
    // tick comes once a second, so the fast one runs 14 times and not 29.
    clock.Advance(14'999);
  }
  EXPECT_EQ(slow, 2);
  EXPECT_EQ(fast, 14);
  EXPECT_EQ(clock.RunningTickers(), 0);
  EXPECT_THROW(WinTimer(0), XError);
}

TEST(WinTimer, APassSurvivesDeletionsExceptionsAndNestedLoops) {
  FakeClock clock;
  RecordingDesktop desktop;
  std::unique_ptr<TestTimer> first;
  std::unique_ptr<TestTimer> second;
  first = std::make_unique<TestTimer>(1000, [&] {
    // Within one pass the action deletes a timer that is also due, then itself, lets time go by as
    // a nested loop would, and throws. `third` must still get its turn, and just once: the 3000 ms
    // inside must not start another pass.
    second.reset();
    first.reset();
    clock.Advance(3000);
    throw XError(0, 0, "failed");
  });
  second = std::make_unique<TestTimer>(1000, [] { FAIL() << "called after its deletion"; });
  int ticks = 0;
  const TestTimer third(1000, [&] { ++ticks; });

  clock.Advance(1000);
  EXPECT_EQ(ticks, 1);
  EXPECT_THAT(desktop.Texts(), ElementsAre("failed"));
  clock.Advance(1000);
  EXPECT_EQ(ticks, 2);
}

TEST(StopWatch, CountsOnlyWhileItRuns) {
  FakeClock clock;
  StopWatch watch(true);
  clock.Advance(30);
  // Start on a running watch keeps the 30 already counted, and a single Stop is enough afterwards.
  // The 500 are not counted; 30 and 12 make 42.
  watch.Start();
  watch.Stop();
  clock.Advance(500);
  watch.Start();
  clock.Advance(12);
  EXPECT_EQ(watch.Elapsed(), 42);
  watch.Restart();
  EXPECT_EQ(watch.Elapsed(), 0);
}

}  // namespace
}  // namespace nuvel
