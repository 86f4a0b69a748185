#include "online/tasks/task_stream.h"

#include "core/base/strings.h"

namespace nuvel {

void TaskStream::Reset() {
  held_.clear();
  inPieces_ = false;
  lineCount_ = 0;
}

// A line that lies within `data` is handed on from there, without a copy.
bool TaskStream::Cut(std::string_view data, Dots dots) {
  for (size_t end; (end = data.find('\n')) != std::string_view::npos; data.remove_prefix(end + 1)) {
    std::string_view line = data.substr(0, end + 1);
    if (!held_.empty() || !line.ends_with(kCrLf)) {
      Hold(line, dots);
      if (!held_.ends_with(kCrLf)) continue;
      line = held_;
    }
    line.remove_suffix(kCrLf.size());
    const bool more = TakeLine(line, dots);
    held_.clear();
    if (!more) return false;
  }
  Hold(data, dots);
  return true;
}

bool TaskStream::TakeLine(std::string_view line, Dots dots) {
  if (dots == Dots::Stuffed && !inPieces_ && line == ".") return false;
  line = Unstuffed(line, dots);
  inPieces_ |= line.size() > kMaxLineLength;
  ++lineCount_;
  Line(line, true);
  inPieces_ = false;
  return true;
}

void TaskStream::Hold(std::string_view bytes, Dots dots) {
  held_ += bytes;
  const std::string_view text = Unstuffed(held_, dots);
  if (text.size() <= kMaxLineLength + kCrLf.size()) return;
  // The last two bytes stay: they may be the end of the line, or its CR.
  inPieces_ = true;
  Line(text.substr(0, text.size() - kCrLf.size()), false);
  held_.erase(0, held_.size() - kCrLf.size());
}

std::string_view TaskStream::Unstuffed(std::string_view text, Dots dots) const {
  if (dots == Dots::Stuffed && !inPieces_ && text.starts_with('.')) text.remove_prefix(1);
  return text;
}

}  // namespace nuvel
