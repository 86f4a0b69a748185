#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/files/generic_stream_buf.h"

namespace nuvel {

class File;
class IStreamFile;
class TRegexp;

struct TextRange {
  int position;
  int length;

  bool operator==(const TextRange&) const = default;
};

// The text of one article or message as it is shown and edited, with CR LF line ends. Insertions
// are cut to the room that is left, and return the number of bytes inserted.
class TextBuf {
 public:
  static constexpr int kMaxLength = 60'000;
  static constexpr int kMaxLoadedLength = 59'700;

  // Holds one CR LF.
  explicit TextBuf(int capacity = 2048);
  TextBuf(IStreamFile* stream, size_t length) { Load(stream, length); }
  // The next `length` bytes of the stream; a longer article is cut and gets a notice.
  void Load(IStreamFile* stream, size_t length);

  std::string_view Text() const { return text_; }
  const char* Ptr(int position) const { return text_.data() + position; }
  int Length() const { return static_cast<int>(text_.size()); }
  int Room() const { return kMaxLength - Length(); }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  int InsertChar(int position, char c) { return InsertText(position, {&c, 1}); }
  int InsertNewline(int position);
  int InsertText(int position, std::string_view text);
  // The first one replaces the CR LF of a new buffer.
  void Append(std::string_view bytes);
  void Delete(int position, int n);
  void Rot13(int position, int n);

  void CopyToClipboard(int position, int n) const;
  // These two tell the user when the text does not fit.
  int PasteFromClipboard(int position);
  int InsertFile(int position, const File& file);

  // The start of the next word (direction >= 0) or of the previous one.
  int WordBoundary(int direction, int position) const;
  std::optional<TextRange> FindText(int start, std::string_view pattern) const;
  std::optional<TextRange> FindPattern(int start, const TRegexp& pattern) const;

 private:
  int Clamped(int position) const;
  char* MakeGap(int position, size_t n);
  int InsertWhatFits(int position, std::string_view text);

  std::string text_;
  bool modified_ = false;
  bool appended_ = false;
};

class TextBufStreamBuf : public GenericStreamBuf {
 public:
  explicit TextBufStreamBuf(TextBuf& text) : GenericStreamBuf(Mode::Output), text_(text) {}

 protected:
  bool RawWrite(const char* bytes, size_t n) override;

 private:
  TextBuf& text_;
};

// Appends to a TextBuf, at the latest when it is destroyed.
class OTextBufStream : public std::ostream {
 public:
  explicit OTextBufStream(TextBuf& text) : std::ostream(nullptr), buffer_(text) { rdbuf(&buffer_); }
  ~OTextBufStream() override { flush(); }

 private:
  TextBufStreamBuf buffer_;
};

}  // namespace nuvel
