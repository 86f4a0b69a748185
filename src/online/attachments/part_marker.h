#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/regexp.h"

namespace nuvel {

// What a subject says about the file that its article is a section of. The numbers are a poster's,
// and may be anything up to the range of the type.
struct PartMarker {
  std::string key;  // The subject with "?" for the section's number; the same for the whole file.
  int section = 1;
  int sectionCount = 1;

  bool operator==(const PartMarker&) const = default;
};

// Finds markers such as "(2/5)" by the patterns of the SubjectPattern setting.
class PartMarkerReader {
 public:
  PartMarkerReader();

  // A subject without a marker is a file of one section.
  PartMarker Read(std::string_view subject) const;

 private:
  std::vector<TRegexp> patterns_;
};

}  // namespace nuvel
