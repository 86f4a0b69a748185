// Reading the date of a header field. Every header that is fetched comes through here.

#include <utility>

#include "core/base/xerror.h"
#include "core/grammar/parser.h"
#include "core/time/date_scanner.h"
#include "core/time/zoned_time.h"
#include "generated/header_date_tables.h"

namespace nuvel {
namespace {

using namespace header_date_grammar;

// Act fills the fields and the zone while the text is parsed; Read adds the seconds once the
// fields have proved valid.
struct HeaderDate {
  DateFields fields;
  ZoneInfo zone;
  EpochStamp epochSeconds = 0;
};

// RFC 5322, 4.3.
int WidenedYear(int twoDigits) { return twoDigits + (twoDigits < 50 ? 2000 : 1900); }

// 530 is 5 hours and 30 minutes, 19,800 seconds.
int OffsetOf(int hhmm) { return hhmm / 100 * kSecondsPerHour + hhmm % 100 * kSecondsPerMinute; }

ZoneInfo ZoneOf(DATESTYPE name) { return {name.value, name.flag}; }

class DATEParser final : public Parser<DATESTYPE> {
 public:
  DATEParser() : Parser(kParserTables) {}

  // Null when the text is no date, or no stamp holds its moment. Valid until the next call.
  const HeaderDate* Read(std::string_view text) {
    // The scanner checks only how many digits a number has, so values out of range are caught
    // here.
    if (!Recognize(text) || !date_.fields.AreValid()) return nullptr;
    // Local time less its offset is GMT: 12:00 at -0500 is 17:00.
    const auto stamp = StampOf(date_.fields.SecondsSince1970() - date_.zone.TotalOffset());
    date_.epochSeconds = stamp.value_or(0);
    return stamp ? &date_ : nullptr;
  }

 private:
  bool Recognize(std::string_view text) {
    // The parser is used again for each header, and the zone of the last one must not stay.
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
        // Overwrites the short year in place: 49 becomes 2049 and 50 becomes 1950.
        values[0].value = WidenedYear(values[0].value);
        break;
      case Action::SetDate:
        fields = {.year = values[2].value, .month = values[1].value, .day = values[0].value};
        break;
      case Action::SetTimeWithSeconds:
        // Hour and minute have the same places in both rules, so the next case can set them.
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
        // A zone name in a comment counts only if it agrees with the offset already read. The
        // moment then stays the same, and the name adds whether it is daylight time.
        if (ZoneOf(values[0]).TotalOffset() == zone.TotalOffset()) zone = ZoneOf(values[0]);
        break;
    }
  }

  HeaderDate date_;
};

const HeaderDate* ReadHeaderDate(std::string_view text) {
  // One parser serves all calls and owns the result, so callers use it at once, and two threads
  // must not read dates at the same time.
  static DATEParser parser;
  return parser.Read(text);
}

}  // namespace

ZonedTime ZonedTime::FromHeaderDate(std::string_view text) {
  const HeaderDate* date = ReadHeaderDate(text);
  // A date that cannot be read becomes the present time, here and in HeaderDateToEpoch.
  return date ? FromFields(date->fields, date->zone) : NowGMT();
}

EpochStamp HeaderDateToEpoch(std::string_view text) {
  const HeaderDate* date = ReadHeaderDate(text);
  return date ? date->epochSeconds : StampNow();
}

}  // namespace nuvel
