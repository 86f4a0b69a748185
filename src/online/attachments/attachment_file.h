#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/file.h"

namespace nuvel {

// A decoded file while it is written. Unless it is committed, it disappears again.
//
// A failure is kept until Commit, so that an article that is still arriving is read to its end.
class AttachmentFile {
 public:
  // Takes the first name that neither exists nor belongs to the program.
  AttachmentFile(const std::string& directory, std::string_view postedName);
  ~AttachmentFile();
  AttachmentFile(const AttachmentFile&) = delete;
  AttachmentFile& operator=(const AttachmentFile&) = delete;

  void Write(std::string_view bytes);
  // Returns the path once the file is on the disk. Raises XError when anything has failed.
  std::string Commit();

 private:
  void WritePending();
  void Discard();

  std::string path_;
  File file_;  // Open for as long as all is well.
  std::string pending_;
  int64_t length_ = 0;
};

}  // namespace nuvel
