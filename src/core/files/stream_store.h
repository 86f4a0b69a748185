#pragma once

#include <istream>
#include <ostream>

#include "core/files/generic_stream_buf.h"
#include "core/files/stream_file.h"

// The formatted streams over stored streams. They do not own their reader or writer.
namespace nuvel {

class IStreamFileBuf : public GenericStreamBuf {
 public:
  explicit IStreamFileBuf(IStreamFile& file) : GenericStreamBuf(Mode::Input), file_(file) {}

 protected:
  size_t RawRead(char* buffer, size_t n) override { return file_.Read(buffer, n); }
  // Tells the position and never moves it.
  pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override {
    return static_cast<off_type>(file_.Position()) - (egptr() - gptr());
  }

 private:
  IStreamFile& file_;
};

class OStreamFileBuf : public GenericStreamBuf {
 public:
  explicit OStreamFileBuf(OStreamFile& file) : GenericStreamBuf(Mode::Output), file_(file) {}

 protected:
  bool RawWrite(const char* bytes, size_t n) override {
    file_.Write(bytes, n);
    return true;
  }

 private:
  OStreamFile& file_;
};

class IStreamStore : public std::istream {
 public:
  explicit IStreamStore(IStreamFile& file) : std::istream(nullptr), buffer_(file) {
    rdbuf(&buffer_);
  }

 private:
  IStreamFileBuf buffer_;
};

// Flush it before closing the OStreamFile. A failed write raises through it.
class OStreamStore : public std::ostream {
 public:
  explicit OStreamStore(OStreamFile& file) : std::ostream(nullptr), buffer_(file) {
    rdbuf(&buffer_);
    exceptions(badbit);
  }

 private:
  OStreamFileBuf buffer_;
};

}  // namespace nuvel
