/*
 * Reads files in pieces of bounded size and cuts them into lines. ReadInPieces drives a caller's
 * callback, and LineSplitter carries an unfinished line from one piece to the next, using LineEnds
 * to find where lines stop. Finish must follow the last piece, or a last line without an end is
 * lost.
 */
#include "app/setup/import_file.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "core/files/file.h"

namespace nuvel {
namespace {

constexpr size_t kPieceSize = size_t{1} << 20;

}  // namespace

size_t FindFirstOf(std::string_view text, std::string_view chars) {
  size_t end = text.size();
  // Each hit shortens the range for the next character: in "ab:c!" with ":!", the colon at 2
  // leaves two bytes to search.
  for (const char c : chars) {
    if (const void* found = std::memchr(text.data(), c, end))
      end = static_cast<size_t>(static_cast<const char*>(found) - text.data());
  }
  return end == text.size() ? text.npos : end;
}

LineEnds::LineEnds(std::string_view piece, std::string_view ends) : piece_(piece), ends_(ends) {
  assert(ends.size() <= kMaxKinds);
}

// `from` must not go backwards, as a cached hit is taken to be the first one. With the ends
// "\r\n", "a\rb\nc" gives 1 for Next(0); Next(2) then searches again for "\r" only and gives the
// cached 3.
size_t LineEnds::Next(size_t from) {
  size_t first = piece_.npos;
  for (size_t kind = 0; kind < ends_.size(); ++kind) {
    if (!searched_[kind] || (next_[kind] < from && next_[kind] != piece_.npos)) {
      next_[kind] = piece_.find(ends_[kind], from);
      searched_[kind] = true;
    }
    first = std::min(first, next_[kind]);
  }
  return first;
}

bool ReadInPieces(const File& file, ImportBytes& bytes,
                  const std::function<bool(std::string_view)>& take) {
  for (int64_t offset = 0;;) {
    if (bytes.progress.StopRequested()) return false;
    const std::string piece = file.ReadAll(offset, kPieceSize);
    if (piece.empty() || !take(piece)) return true;
    offset += std::ssize(piece);
    bytes.done += std::ssize(piece);
    bytes.progress.SetProgress(bytes.done, std::max<int64_t>(bytes.total, 1));
  }
}

void LineSplitter::Take(std::string_view piece) {
  LineEnds ends(piece, ends_);
  for (size_t start = 0;;) {
    const size_t end = ends.Next(start);
    const std::string_view part = piece.substr(start, end - start);
    // With 4000 bytes held, a part of 200 adds only 96.
    line_.append(part.substr(0, kKeptLength - std::min(kKeptLength, line_.size())));
    if (end == piece.npos) return;
    takeLine_(line_);
    line_.clear();
    start = end + 1;
  }
}

void LineSplitter::Finish() {
  if (!line_.empty()) takeLine_(std::exchange(line_, {}));
}

}  // namespace nuvel
