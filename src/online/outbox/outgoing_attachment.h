#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/files/file.h"

namespace nuvel {

// A file as it is sent: uuencoded, in parts numbered from 1. The division is fixed when it is
// opened, whatever becomes of the settings.
class OutgoingAttachment {
 public:
  // Raises XError when the file cannot be opened.
  explicit OutgoingAttachment(const std::string& path);

  // The name that the receiver is told.
  const std::string& Name() const { return name_; }
  int64_t PartCount() const;
  // Raises XError when the file has shrunk.
  void WritePart(std::ostream& out, int64_t part) const;

 private:
  void WriteRange(std::ostream& out, int64_t begin, int64_t end) const;

  File file_;
  std::string name_;
  int64_t size_;
  int64_t partSize_;
};

}  // namespace nuvel
