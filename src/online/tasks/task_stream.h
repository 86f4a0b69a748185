#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/net/win_sock_receiver.h"

namespace nuvel {

// Cuts bytes into the lines that CR LF ends, however the bytes are split over the calls.
class TaskStream : public WinSockReceiver {
 public:
  static constexpr size_t kMaxLineLength = size_t{64} * 1024;

  // Text from the wire: the dot-stuffing is undone, and the line "." ends it.
  bool Receive(std::string_view data) final { return Cut(data, Dots::Stuffed); }
  // Text that has been received before, in which a dot is a character like any other.
  void ReceiveStored(std::string_view data) { Cut(data, Dots::Plain); }

  int64_t LineCount() const { return lineCount_; }
  // Makes ready for another text.
  void Reset();

 protected:
  // A line without its CR LF. One longer than kMaxLineLength may come in pieces, of which only the
  // last is complete.
  virtual void Line(std::string_view text, bool complete) = 0;
  // Within Line: false for every piece of a line that is longer than kMaxLineLength.
  bool IsWholeLine() const { return !inPieces_; }

 private:
  enum class Dots { Stuffed, Plain };

  bool Cut(std::string_view data, Dots dots);
  bool TakeLine(std::string_view line, Dots dots);
  void Hold(std::string_view bytes, Dots dots);
  std::string_view Unstuffed(std::string_view text, Dots dots) const;

  std::string held_;
  bool inPieces_ = false;
  int64_t lineCount_ = 0;
};

}  // namespace nuvel
