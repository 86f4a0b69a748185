// Reading the date of a header field. Every header that is fetched comes through here.

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "core/base/xerror.h"
#include "core/grammar/parser.h"
#include "core/time/date_scanner.h"
#include "core/time/zoned_time.h"
#include "generated/header_date_tables.h"
#include "platform/system/clock.h"

namespace nuvel {
namespace {

using namespace header_date_grammar;

struct HeaderDate {
  DateFields fields;
  ZoneInfo zone;
  int32_t epochSeconds = 0;
};

// RFC 5322, 4.3.
int WidenedYear(int twoDigits) { return twoDigits + (twoDigits < 50 ? 2000 : 1900); }

int OffsetOf(int hhmm) { return hhmm / 100 * kSecondsPerHour + hhmm % 100 * kSecondsPerMinute; }

ZoneInfo ZoneOf(DATESTYPE name) { return {name.value, name.flag}; }

class DATEParser final : public Parser<DATESTYPE> {
 public:
  DATEParser() : Parser(kParserTables) {}

  // Null when the text is no date, or its moment does not fit the stored seconds. Valid until the
  // next call.
  const HeaderDate* Read(std::string_view text) {
    if (!Recognize(text) || !date_.fields.AreValid()) return nullptr;
    const int64_t seconds = date_.fields.SecondsSince1970() - date_.zone.TotalOffset();
    date_.epochSeconds = static_cast<int32_t>(seconds);
    return std::in_range<int32_t>(seconds) ? &date_ : nullptr;
  }

 private:
  bool Recognize(std::string_view text) {
    date_ = {};
    DATEScanner scanner(text);
    try {
      return Parse(scanner);
    } catch (const XError&) {
      return false;
    }
  }

  // Bad dates are too common to be worth an exception each.
  bool OnError(int /*messageId*/) override { return false; }

  void Act(int action, DATESTYPE* values) override {
    DateFields& fields = date_.fields;
    ZoneInfo& zone = date_.zone;
    switch (static_cast<Action>(action)) {
      case Action::WidenYear:
        values[0].value = WidenedYear(values[0].value);
        break;
      case Action::SetDate:
        fields = {.year = values[2].value, .month = values[1].value, .day = values[0].value};
        break;
      case Action::SetTimeWithSeconds:
        fields.second = values[4].value;
        [[fallthrough]];
      case Action::SetTime:
        fields.hour = values[0].value;
        fields.minute = values[2].value;
        break;
      case Action::SetNamedZone:
        zone = ZoneOf(values[0]);
        break;
      case Action::SetUnsignedZone:
        zone.offset = OffsetOf(values[0].value);
        break;
      case Action::SetEasternZone:
        zone.offset = OffsetOf(values[1].value);
        break;
      case Action::SetWesternZone:
        zone.offset = -OffsetOf(values[1].value);
        break;
      case Action::SetConfiguredZone:
        zone = ZoneInfo::Current();
        break;
      case Action::RefineZone:
        if (ZoneOf(values[0]).TotalOffset() == zone.TotalOffset()) zone = ZoneOf(values[0]);
        break;
    }
  }

  HeaderDate date_;
};

// Reads the one form that nearly every server sends, "Sat, 28 Feb 2026 10:07:00 +0100" or with
// "GMT", at a small part of the grammar's cost. It gives what the grammar gives for such a text,
// and none for any other text, which the grammar then reads.
class CommonDate {
 public:
  explicit CommonDate(std::string_view text) : rest_(text) {}

  std::optional<int32_t> EpochSeconds() {
    const std::optional<DateFields> fields = Fields();
    const std::optional<int> offset = Take(" ") ? Offset() : std::nullopt;
    if (!fields || !offset || !rest_.empty() || !fields->AreValid()) return std::nullopt;
    const int64_t seconds = fields->SecondsSince1970() - *offset;
    if (!std::in_range<int32_t>(seconds)) return std::nullopt;
    return static_cast<int32_t>(seconds);
  }

 private:
  std::optional<DateFields> Fields() {
    if (Name(kDayNames)) Take(", ");
    const auto day = Number(1, 2);
    const auto month = Take(" ") ? Name(kMonthNames) : std::nullopt;
    const auto year = Take(" ") ? Number(4, 4) : std::nullopt;
    const auto hour = Take(" ") ? Number(2, 2) : std::nullopt;
    const auto minute = Take(":") ? Number(2, 2) : std::nullopt;
    const auto second = Take(":") ? Number(2, 2) : std::nullopt;
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    return DateFields{*year, *month + 1, *day, *hour, *minute, *second};
  }

  static constexpr std::string_view kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::string_view kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

  bool Take(std::string_view literal) {
    if (!rest_.starts_with(literal)) return false;
    rest_.remove_prefix(literal.size());
    return true;
  }

  // Its index.
  std::optional<int> Name(std::span<const std::string_view> names) {
    for (size_t index = 0; index < names.size(); ++index) {
      if (Take(names[index])) return static_cast<int>(index);
    }
    return std::nullopt;
  }

  std::optional<int> Number(size_t leastDigits, size_t mostDigits) {
    const size_t length = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
    if (length < leastDigits || length > mostDigits) return std::nullopt;
    int number = 0;
    for (const char digit : rest_.substr(0, length)) number = number * 10 + (digit - '0');
    rest_.remove_prefix(length);
    return number;
  }

  // Seconds east of Greenwich.
  std::optional<int> Offset() {
    if (Take("GMT")) return 0;
    const int sign = Take("+") ? 1 : Take("-") ? -1 : 0;
    const auto hhmm = sign != 0 ? Number(4, 4) : std::nullopt;
    return hhmm ? std::optional(sign * OffsetOf(*hhmm)) : std::nullopt;
  }

  std::string_view rest_;
};

const HeaderDate* ReadHeaderDate(std::string_view text) {
  static DATEParser parser;
  return parser.Read(text);
}

}  // namespace

ZonedTime ZonedTime::FromHeaderDate(std::string_view text) {
  const HeaderDate* date = ReadHeaderDate(text);
  return date ? FromFields(date->fields, date->zone) : NowGMT();
}

int32_t HeaderDateToEpoch(std::string_view text) {
  if (const std::optional<int32_t> seconds = CommonDate(text).EpochSeconds()) return *seconds;
  const HeaderDate* date = ReadHeaderDate(text);
  return date ? date->epochSeconds : static_cast<int32_t>(Clock::Get().UtcSeconds());
}

}  // namespace nuvel
