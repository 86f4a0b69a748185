/*
 * Takes a picture string apart into the elements, separators and time format of a DatePicture,
 * from which DateTime::FormatPicture writes a value without splitting the string again. Analyze
 * splits the picture and hands the same parts to ReadDate and ReadTime, then looks for the text
 * before the time and for a range or a week. Missing separators get a fallback, and long ones are
 * cut.
 */
#include "core/time/date_picture.h"

#include <algorithm>

#include "core/time/intl_settings.h"
#include "core/time/picture_parts.h"

namespace nuvel {
namespace {

using Parts = std::vector<PicturePart>;

constexpr size_t kMaxDateSeparatorLength = 10;
constexpr size_t kMaxOtherSeparatorLength = 9;

template <typename Test>
const PicturePart* FirstPart(const Parts& parts, Test test) {
  const auto found = std::find_if(parts.begin(), parts.end(), test);
  return found == parts.end() ? nullptr : &*found;
}

// Without a fallback, elements with nothing between them would run together.
std::string SeparatorBefore(const PicturePart& part, size_t maxLength,
                            const std::string& fallback = " ") {
  return part.before.empty() ? fallback : part.before.substr(0, maxLength);
}

// Null for a part that is no element of the date proper.
PictureElement* SlotOf(DatePicture& picture, const PicturePart& part) {
  switch (part.element.letter) {
    case 'd':
      return part.IsWeekday() ? nullptr : &picture.day;
    case 'w':
      // The week takes the day's slot, so a picture shows the one that comes first, and Analyze
      // knows a week picture by this letter.
      return &picture.day;
    case 'M':
      return &picture.month;
    case 'y':
      return &picture.year;
    default:
      return nullptr;
  }
}

DatePicture::Order OrderStartingWith(char letter) {
  if (letter == 'M') return DatePicture::Order::MonthFirst;
  return letter == 'y' ? DatePicture::Order::YearFirst : DatePicture::Order::DayFirst;
}

// A range picture repeats its elements; the first of each kind counts.
void ReadDate(const Parts& parts, DatePicture& picture) {
  std::vector<const PicturePart*> elements;
  for (const PicturePart& part : parts) {
    if (part.IsWeekday() && !picture.weekday) picture.weekday = part.element;
    PictureElement* const slot = SlotOf(picture, part);
    // Skips parts without a slot, and slots that an earlier part has filled.
    if (!slot || *slot) continue;
    *slot = part.element;
    elements.push_back(&part);
  }
  const auto separator = [&](size_t index, const std::string& fallback) {
    // A picture of month and year alone has two elements, so its second separator stays empty.
    if (index >= elements.size()) return std::string();
    return SeparatorBefore(*elements[index], kMaxDateSeparatorLength, fallback);
  };
  if (!elements.empty()) picture.order = OrderStartingWith(elements[0]->element.letter);
  // What stands before the first date element is taken as the text after the weekday.
  if (picture.weekday) picture.afterWeekday = elements.empty() ? " " : separator(0, " ");
  picture.firstSeparator = separator(1, " ");
  picture.secondSeparator = separator(2, picture.firstSeparator);
}

TimeFormat ReadTime(const Parts& parts) {
  TimeFormat time;
  if (const auto* hour = FirstPart(parts, [](const auto& part) { return part.IsHour(); })) {
    time.hours24 = hour->element.letter == 'H';
    time.leadingZero = hour->element.count == 2;
  }
  if (const auto* group = FirstPart(parts, [](const auto& part) { return part.isGroup; })) {
    time.amText = group->amText.substr(0, IntlSettings::kMaxAmPmLength);
    time.pmText = group->pmText.substr(0, IntlSettings::kMaxAmPmLength);
  }
  bool followsTime = false;
  for (const PicturePart& part : parts) {
    time.minutes |= part.element.letter == 'm';
    time.seconds |= part.element.letter == 's';
    // Takes the first character between two neighbouring time elements, as ':' in "HH:mm". What
    // stands before the hour belongs to the date and does not count.
    if (followsTime && time.separator == ' ' && !part.before.empty()) {
      time.separator = part.before[0];
    }
    followsTime = part.IsTime();
  }
  return time;
}

}  // namespace

DatePicture DatePicture::Analyze(std::string_view picture) {
  DatePicture result;
  result.isDefault = picture.empty();
  // The default picture is asked for down to the seconds; TimeText later leaves out what a value
  // does not know.
  const Parts parts = SplitPicture(
      result.isDefault ? IntlSettings::Get().DefaultPicture(DatePrecision::Second) : picture,
      PictureLetters::DateAndTime);
  ReadDate(parts, result);
  result.time = ReadTime(parts);
  result.time.automatic = result.isDefault;
  if (const auto* time = FirstPart(parts, [](const auto& part) { return part.IsTime(); })) {
    result.hasTime = true;
    result.beforeTime = SeparatorBefore(*time, kMaxOtherSeparatorLength);
  }
  // A range wins over a week. The week test relies on ReadDate having filled the day.
  if (const auto* end = FirstPart(parts, [](const auto& part) { return part.showsPeriodEnd; })) {
    result.kind = Kind::Range;
    result.rangeSeparator = SeparatorBefore(*end, kMaxOtherSeparatorLength);
  } else if (result.day.letter == 'w') {
    result.kind = Kind::Week;
  }
  return result;
}

}  // namespace nuvel
