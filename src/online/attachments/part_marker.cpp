#include "online/attachments/part_marker.h"

#include <algorithm>
#include <limits>

#include "core/base/strings.h"
#include "core/settings/settings.h"

namespace nuvel {
namespace {

constexpr size_t kMaxPatterns = 10;
constexpr std::string_view kDigits = "0123456789";

std::string_view From(std::string_view text, size_t position) {
  return text.substr(std::min(position, text.size()));
}

int FirstNumber(std::string_view text) {
  const int64_t number = LeadingNumber(From(text, text.find_first_of(kDigits)));
  return static_cast<int>(std::min<int64_t>(number, std::numeric_limits<int>::max()));
}

PartMarker MarkerAt(std::string_view subject, size_t position) {
  const std::string_view before = subject.substr(0, subject.find_first_of(kDigits, position));
  const std::string_view number = subject.substr(before.size());
  const std::string_view after = From(number, number.find_first_not_of(kDigits));
  return {std::string(before) + "?" + std::string(after), FirstNumber(number), FirstNumber(after)};
}

}  // namespace

PartMarkerReader::PartMarkerReader() {
  for (const std::string_view pattern :
       SplitWords(GetStringSetting(SettingId::AttachmentSubjectPattern), "|")) {
    if (patterns_.size() < kMaxPatterns) patterns_.emplace_back(pattern);
  }
}

PartMarker PartMarkerReader::Read(std::string_view subject) const {
  for (const TRegexp& pattern : patterns_) {
    const std::optional<RegexpMatch> match = pattern.Find(subject);
    if (match && match->position > 0) return MarkerAt(subject, match->position);
  }
  return {std::string(subject)};
}

}  // namespace nuvel
