// Reading a DateTime and a TimeOfDay as a person types them.

#include <algorithm>
#include <optional>
#include <vector>

#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "core/grammar/scanner.h"
#include "core/time/calendar_date.h"
#include "core/time/date_picture.h"
#include "core/time/date_time.h"
#include "core/time/intl_settings.h"
#include "generated/typed_date_tables.h"
#include "platform/system/charset.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

using namespace typed_date_grammar;
using Numbers = std::vector<int>;
using Order = DatePicture::Order;

constexpr uint32_t kNoDateCode = 0x30098333;
constexpr int kCentury = 100;
constexpr int kNoon = 12;

class DTPARSScanner : public Scanner {
 public:
  explicit DTPARSScanner(std::string_view text) : Scanner(kScannerTables, text, kCapacity) {}

 private:
  static constexpr size_t kCapacity = 150;
};

// 0 for a word that names no month.
int MonthOf(std::string_view word) {
  const DateNames& names = DateNames::Get();
  // A match in one of the three lists is enough. Months count from 1, which leaves 0 free to mean
  // no month.
  for (const auto* list : {&names.shortMonths, &names.months, &names.otherMonths}) {
    for (int month = 1; month <= kMonthsPerYear; ++month) {
      if (EqualIgnoringCase(word, (*list)[month - 1])) return month;
    }
  }
  return 0;
}

// "hrs" ends every stored date, so no locale may give it a meaning.
bool IsMark(std::string_view word, int stringId, std::string_view localeText) {
  if (EqualIgnoringCase(word, LoadResString(stringId))) return true;
  return IntlSettings::Get().hours24 && EqualIgnoringCase(word, localeText) && word != "hrs";
}

// The numbers of a text, and what its words say.
struct TypedParts {
  // None when the words contradict one another.
  static std::optional<TypedParts> Scan(std::string_view text) {
    TypedParts parts;
    DTPARSScanner scanner(text);
    try {
      // Tokens that are neither number nor word are skipped, and a word that is neither month nor
      // mark is let through, so filler does not make a text fail.
      for (int token = scanner.Lex(); token != kEndToken; token = scanner.Lex()) {
        if (token == kNumber) parts.AddNumber(scanner.Text());
        if (token == kWord && !parts.AddWord(scanner.Text())) return std::nullopt;
      }
    } catch (const XError&) {
      return std::nullopt;
    }
    return parts;
  }

  void AddNumber(std::string_view digits) {
    // Capped at 65535 while still 64 bits wide, so that a large value cannot wrap round to a
    // believable day or hour in the int.
    numbers.push_back(static_cast<int>(std::min<int64_t>(LeadingNumber(digits), UINT16_MAX)));
  }

  bool AddWord(std::string_view word) {
    if (const int named = MonthOf(word)) {
      // Naming the same month twice is allowed; a second, different month ends the scan without a
      // result.
      if (month == 0) month = named;
      return month == named;
    }
    if (IsMark(word, IDS_AM, IntlSettings::Get().amText)) {
      morning = true;
    } else if (IsMark(word, IDS_PM, IntlSettings::Get().pmText)) {
      afternoon = true;
    }
    return !(morning && afternoon);
  }

  // Of the numbers from `first` on.
  std::optional<TimeOfDay> Time(size_t first) const {
    constexpr size_t kTimeNumbers = 3;
    // A fourth number fails the text. Missing ones read as 0, so "5 pm" is 17:00:00, and no
    // numbers at all give midnight.
    if (numbers.size() > first + kTimeNumbers) return std::nullopt;
    const auto number = [&](size_t index) { return index < numbers.size() ? numbers[index] : 0; };
    int hour = number(first);
    // A mark without an hour has no effect. With one, the hour must be 1 to 12, and the remainder
    // first turns 12 into 0: 12 am is 0, 12 pm is 12, 5 pm is 17.
    if (numbers.size() > first && (morning || afternoon)) {
      if (hour < 1 || hour > kNoon) return std::nullopt;
      hour = hour % kNoon + (afternoon ? kNoon : 0);
    }
    if (!TimeOfDay::IsValid(hour, number(first + 1), number(first + 2))) return std::nullopt;
    return TimeOfDay(hour, number(first + 1), number(first + 2));
  }

  Numbers numbers;
  int month = 0;
  bool morning = false;
  bool afternoon = false;
};

// Takes the year out of a date's numbers: the first that can be nothing else, or else the one that
// stands where the locale has it.
int TakeYear(Numbers& numbers, Order order) {
  auto year = std::find_if(numbers.begin(), numbers.end(), [](int n) { return n >= kCentury; });
  // The list must not be empty, or there is no last element to take; ReadFields passes two or
  // three numbers.
  if (year == numbers.end()) year = order == Order::YearFirst ? numbers.begin() : numbers.end() - 1;
  const int typed = *year;
  numbers.erase(year);
  // A year below 100 falls in the current century: in 2024 the division and product give 2000, so
  // 24 becomes 2024.
  return typed >= kCentury ? typed : typed + DateTime::Now().Year() / kCentury * kCentury;
}

std::optional<DateFields> ReadFields(std::string_view text) {
  const auto parts = TypedParts::Scan(text);
  if (!parts) return std::nullopt;
  // The date comes first and the time takes what follows. A month given as a word leaves two
  // numbers for the date; otherwise there are three.
  const int dateNumbers = parts->month ? 2 : 3;
  const auto time = parts->Time(dateNumbers);
  if (!time || std::ssize(parts->numbers) < dateNumbers) return std::nullopt;

  const Order order = DatePicture::Analyze().order;
  Numbers date(parts->numbers.begin(), parts->numbers.begin() + dateNumbers);
  const int year = TakeYear(date, order);
  // Leaves the month in front and the day at the back: "31 12 1999" loses its year and turns from
  // 31, 12 into 12, 31. With a named month a single number is left, the day, and turning changes
  // nothing.
  if (order == Order::DayFirst) std::reverse(date.begin(), date.end());
  const int month = parts->month ? parts->month : date.front();
  return DateFields{year, month, date.back(), time->Hour(), time->Minute(), time->Second()};
}

}  // namespace

bool DateTime::Parse(std::string_view text, bool raiseOnFailure) {
  const bool isUnknown = EqualIgnoringCase(text, LoadResString(IDS_UNKNOWN));
  if (isUnknown || EqualIgnoringCase(text, LoadResString(IDS_INFINITY))) {
    SetSpecial(isUnknown ? Special::Unknown : Special::Infinity);
    return true;
  }
  const auto fields = ReadFields(text);
  // ReadFields does not check the ranges of month and day; Set accepts or refuses them.
  if (fields && Set(*fields)) return true;
  if (raiseOnFailure) throw XError(kNoDateCode, IDS_INVALID_DATE_TIME);
  return false;
}

std::optional<TimeOfDay> TimeOfDay::Parse(std::string_view text) {
  const auto parts = TypedParts::Scan(text);
  // Without this check a text that has no number would pass as midnight, since Time fills in
  // zeros.
  if (!parts || parts->numbers.empty()) return std::nullopt;
  return parts->Time(0);
}

}  // namespace nuvel
