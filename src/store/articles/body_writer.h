#pragma once

#include <string_view>

#include "core/files/stream_file.h"

namespace nuvel {

// Takes the text of one article while it arrives. The article stays as it was until
// ArticleList::EndBodyWrite, so a writer that is merely dropped leaves no trace. It must be gone
// before its list is closed.
class BodyWriter {
 public:
  // `savedFileLine` is empty unless the body was saved as a file before.
  BodyWriter(BlkFile& file, std::string_view overviewLine, std::string_view savedFileLine)
      : stream_(file), lineLength_(overviewLine.size()), namesSavedFile_(!savedFileLine.empty()) {
    stream_.Write(overviewLine);
    stream_.Write(savedFileLine);
  }

  // Raises XError when the disk is full.
  void Write(std::string_view text) { stream_.Write(text); }

  OStreamFile& Stream() { return stream_; }
  size_t LineLength() const { return lineLength_; }
  bool NamesSavedFile() const { return namesSavedFile_; }

 private:
  OStreamFile stream_;
  size_t lineLength_;
  bool namesSavedFile_;
};

}  // namespace nuvel
