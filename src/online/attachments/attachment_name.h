#pragma once

#include <string>
#include <string_view>

namespace nuvel {

// Whether the program has, or could come to have, a file of this name in its working directory.
bool IsOwnFileName(std::string_view fileName);

// The name of a poster's choosing as a harmless name of 8.3 form.
class AttachmentName {
 public:
  static constexpr int kLastCounter = 9999;

  explicit AttachmentName(std::string_view posted);

  // The name to try after `counter` others were taken.
  std::string Numbered(int counter) const;

 private:
  std::string stem_;
  std::string extension_;  // With its ".", or empty.
};

}  // namespace nuvel
