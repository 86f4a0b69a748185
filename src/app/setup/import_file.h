#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/progress.h"

namespace nuvel {

class File;

// How far the import has come through the bytes of the files it reads.
struct ImportBytes {
  Progress& progress;
  int64_t total = 0;
  int64_t done = 0;
};

// Hands the file to `take` piece by piece until its end, or until `take` answers false, telling the
// progress of each piece. False when the progress asks the work to stop. The files of another
// program may be of any size, so none is held whole. Raises ReadError for what the file has and
// cannot be read.
bool ReadInPieces(const File& file, ImportBytes& bytes,
                  const std::function<bool(std::string_view)>& take);

// The first of `chars` in the text, or npos, at the speed of a search for one character.
size_t FindFirstOf(std::string_view text, std::string_view chars);

// Finds the line ends of a piece one after another. Each kind of end is searched for once per
// stretch that it is absent from, so that a piece of many short lines costs no more than one pass.
class LineEnds {
 public:
  // At most two kinds of end.
  LineEnds(std::string_view piece, std::string_view ends);
  // The first end at or after `from`, or npos.
  size_t Next(size_t from);

 private:
  static constexpr size_t kMaxKinds = 2;

  std::string_view piece_;
  std::string_view ends_;
  size_t next_[kMaxKinds] = {};
  bool searched_[kMaxKinds] = {};
};

// Splits pieces into lines at any of `ends`. Of a longer line only the start is kept: it holds all
// that the setup can use of a setting.
class LineSplitter {
 public:
  LineSplitter(std::string_view ends, std::function<void(std::string_view)> takeLine)
      : ends_(ends), takeLine_(std::move(takeLine)) {}

  void Take(std::string_view piece);
  // Hands on a last line that has no end.
  void Finish();

 private:
  static constexpr size_t kKeptLength = 4096;

  std::string_view ends_;
  std::function<void(std::string_view)> takeLine_;
  std::string line_;
};

}  // namespace nuvel
