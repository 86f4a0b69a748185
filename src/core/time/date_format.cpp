// The ways in which a DateTime and a TimeOfDay become text.

#include <algorithm>

#include "core/base/format.h"
#include "core/base/xerror.h"
#include "core/time/calendar_date.h"
#include "core/time/date_time.h"
#include "core/time/intl_settings.h"
#include "core/time/picture_parts.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kColumnTextTooLongCode = 0x300A8041;
constexpr size_t kMaxColumnTextLength = 100;
constexpr int kNoon = 12;

// Pads 7 to "07" only for a count of 2; any other count leaves the number as it is, so a year
// asked for with four letters is not filled up with zeros.
std::string Digits(int number, int atLeast) {
  return (atLeast == 2 && number < 10 ? "0" : "") + std::to_string(number);
}

// One or two letters stand for a number, three for a short name, four for the whole.
std::string ElementText(const DateTime& value, PictureElement element) {
  const DateNames& names = DateNames::Get();
  const int count = element.count;
  switch (element.letter) {
    case 'd':
      if (count <= 2) return Digits(value.Day(), count);
      return (count == 3 ? names.shortDays : names.days)[value.Weekday()];
    case 'w':
      return FormatResString(count == 3 ? IDS_WEEK_SHORT : IDS_WEEK_LONG, value.WeekOfMonth());
    case 'M':
      if (count <= 2) return Digits(value.Month(), count);
      return (count == 3 ? names.shortMonths : names.months)[value.Month() - 1];
    case 'y':
      // 2005 gives "05" for two letters and the whole year for any other count.
      return Digits(count == 2 ? value.Year() % 100 : value.Year(), count);
    case 'h':
      // Hours 0 and 12 both become 12, and 13 becomes 1: (13 + 11) % 12 + 1.
      return Digits((value.Hour() + kNoon - 1) % kNoon + 1, count);
    case 'H':
      return Digits(value.Hour(), count);
    case 'm':
      return Digits(value.Minute(), count);
    case 's':
      return Digits(value.Second(), count);
    default:
      // An element that the picture lacks has no letter and adds no text; DateText relies on that.
      return {};
  }
}

// A week belongs to the month and year of its middle day.
DateTime MiddleOfWeek(const DateTime& value) {
  // The week from Sunday 29 December to Saturday 4 January has its Wednesday on 1 January, and so
  // is shown with the new year.
  const CalendarDate day = value.Date().InSameWeek(kWednesday);
  return {day.Year(), day.Month(), day.Day(), value.Hour(), value.Minute(), value.Second()};
}

// A picture that also shows the period's end needs the true start, so its value must not be moved
// to the Wednesday.
bool IsWeekPicture(const std::vector<PicturePart>& parts) {
  const auto isWeek = [](const PicturePart& part) { return part.element.letter == 'w'; };
  const auto isEnd = [](const PicturePart& part) { return part.showsPeriodEnd; };
  return std::any_of(parts.begin(), parts.end(), isWeek) &&
         std::none_of(parts.begin(), parts.end(), isEnd);
}

// The period end is passed as a function, so it is worked out only for the parts that show it.
template <typename PeriodEnd>
std::string Render(const std::vector<PicturePart>& parts, const DateTime& value,
                   PeriodEnd periodEnd) {
  std::string text;
  // Outlives the part that sets it, since the AM or PM text can belong to a later part than the
  // hour.
  bool hours24 = false;
  for (const PicturePart& part : parts) {
    const DateTime shown = part.showsPeriodEnd ? periodEnd() : value;
    if (part.IsHour()) hours24 = part.element.letter == 'H';
    text += part.before;
    text += ElementText(shown, part.element);
    // With a 24-hour clock the PM text stands at all hours.
    text += hours24 || shown.Hour() >= kNoon ? part.pmText : part.amText;
  }
  return text;
}

// Callers sort out Plain first: here whatever is not Unknown reads as infinity.
std::string SpecialText(DateTime::Special special) {
  return LoadResString(special == DateTime::Special::Unknown ? IDS_UNKNOWN : IDS_INFINITY);
}

std::array<PictureElement, 3> InOrder(const DatePicture& picture) {
  switch (picture.order) {
    case DatePicture::Order::DayFirst:
      return {picture.day, picture.month, picture.year};
    case DatePicture::Order::YearFirst:
      return {picture.year, picture.month, picture.day};
    default:
      return {picture.month, picture.day, picture.year};
  }
}

std::string DateText(const DateTime& value, const DatePicture& picture) {
  const auto [first, second, third] = InOrder(picture);
  return ElementText(value, picture.weekday) + picture.afterWeekday + ElementText(value, first) +
         picture.firstSeparator + ElementText(value, second) + picture.secondSeparator +
         ElementText(value, third);
}

std::string TimeText(const DateTime& value, const TimeFormat& format) {
  // An automatic format shows only what the value knows: one exact to the hour gets no minutes,
  // one exact to the minute no seconds.
  const DatePrecision precision = format.automatic ? value.Precision() : DatePrecision::Second;
  std::string text = ElementText(value, {format.hours24 ? 'H' : 'h', format.leadingZero ? 2 : 1});
  if (format.minutes && IsFiner(precision, DatePrecision::Hour)) {
    text += format.separator + Digits(value.Minute(), 2);
  }
  if (format.seconds && precision == DatePrecision::Second) {
    text += format.separator + Digits(value.Second(), 2);
  }
  return text + " " + (format.hours24 || value.Hour() >= kNoon ? format.pmText : format.amText);
}

}  // namespace

std::string DateTime::Format(std::string_view picture) const {
  if (SpecialKind() != Special::Plain) return SpecialText(SpecialKind());
  // An empty picture stands for the locale's default at the value's own precision.
  const auto parts =
      SplitPicture(picture.empty() ? IntlSettings::Get().DefaultPicture(precision_) : picture,
                   PictureLetters::DateAndTime);
  return Render(parts, IsWeekPicture(parts) ? MiddleOfWeek(*this) : *this,
                [&] { return PeriodEnd(); });
}

std::string DateTime::ToText() const { return Format("d.MMMM.yyyy HH:mm:ss \\hrs"); }

std::string DateTime::FormatPicture(const DatePicture& picture) const {
  if (SpecialKind() != Special::Plain) return SpecialText(SpecialKind());
  const bool isWeek = picture.kind == DatePicture::Kind::Week;
  std::string text = DateText(isWeek ? MiddleOfWeek(*this) : *this, picture);
  if (picture.kind == DatePicture::Kind::Range) {
    text += picture.rangeSeparator + DateText(PeriodEnd(), picture);
  }
  // The default picture drops the time of a value that is exact only to the day; a picture given
  // by the caller keeps it.
  if (picture.hasTime && (!picture.isDefault || IsFiner(precision_, DatePrecision::Day))) {
    text += picture.beforeTime + TimeText(*this, picture.time);
  }
  // A text of exactly 100 bytes still passes.
  if (text.size() > kMaxColumnTextLength) throw XError(kColumnTextTooLongCode, kInternalError);
  return text;
}

std::string TimeOfDay::Format(std::string_view picture) const {
  const auto parts =
      SplitPicture(picture.empty() ? IntlSettings::Get().TimePicture(precision_) : picture,
                   PictureLetters::TimeOnly);
  const auto onAnyDay = [](TimeOfDay time) {
    // Render takes a DateTime, so the time is counted from the start of 1970. The day does not
    // matter, as the picture is split for time letters only.
    return DateTime::FromSecondsSince1970(time.seconds_);
  };
  return Render(parts, onAnyDay(*this), [&] { return onAnyDay(PeriodEnd()); });
}

}  // namespace nuvel
