#pragma once

#include <istream>
#include <ostream>

#include "core/files/file.h"
#include "core/files/generic_stream_buf.h"

// The formatted streams over an open file, from a given offset on. They do not own the file.
namespace nuvel {

class FileStreamBuf : public GenericStreamBuf {
 public:
  FileStreamBuf(Mode mode, File& file, int64_t offset)
      : GenericStreamBuf(mode), file_(file), offset_(offset) {}

 protected:
  size_t RawRead(char* buffer, size_t n) override {
    const size_t count = file_.ReadAt(offset_, buffer, n);
    offset_ += static_cast<int64_t>(count);
    return count;
  }
  bool RawWrite(const char* bytes, size_t n) override {
    file_.WriteAt(offset_, {bytes, n});
    offset_ += static_cast<int64_t>(n);
    return true;
  }

 private:
  File& file_;
  int64_t offset_;
};

class IFileStream : public std::istream {
 public:
  explicit IFileStream(File& file, int64_t offset = 0)
      : std::istream(nullptr), buffer_(GenericStreamBuf::Mode::Input, file, offset) {
    rdbuf(&buffer_);
  }

 private:
  FileStreamBuf buffer_;
};

// Flush it when done. A failed write raises through it.
class OFileStream : public std::ostream {
 public:
  explicit OFileStream(File& file, int64_t offset = 0)
      : std::ostream(nullptr), buffer_(GenericStreamBuf::Mode::Output, file, offset) {
    rdbuf(&buffer_);
    exceptions(badbit);
  }

 private:
  FileStreamBuf buffer_;
};

}  // namespace nuvel
