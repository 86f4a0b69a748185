#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/time/date_picture.h"

namespace nuvel {

// An element or a bracket group of a picture, with the literal text before it. The last part of
// every picture is neither, and holds the text at the end.
struct PicturePart {
  bool IsHour() const { return element.letter == 'h' || element.letter == 'H'; }
  bool IsTime() const { return IsHour() || element.letter == 'm' || element.letter == 's'; }
  bool IsWeekday() const { return element.letter == 'd' && element.count > 2; }

  std::string before;
  bool showsPeriodEnd = false;
  PictureElement element;
  bool isGroup = false;
  std::string amText;
  std::string pmText;
};

enum class PictureLetters { DateAndTime, TimeOnly };

std::vector<PicturePart> SplitPicture(std::string_view picture, PictureLetters letters);

}  // namespace nuvel
