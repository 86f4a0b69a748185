/*
 * Keeps an article's text in one string of at most 60,000 bytes. Typed, pasted, appended and file
 * text all end in InsertText, which cuts the input to the room left and marks the text as
 * modified. The editing methods clamp or test a position before they use it. The stream classes
 * pass their bytes on to Append.
 */
#include "core/text/text_buf.h"

#include <algorithm>

#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/files/file.h"
#include "core/files/stream_file.h"
#include "core/text/string_finder.h"
#include "platform/system/regexp.h"

namespace nuvel {
namespace {

constexpr std::string_view kCutNotice =
    "\r\n[Sorry!\r\n"
    " This version of Nuvel cannot display articles longer than 60k bytes.\r\n"
    " We will remove this restriction in a later version.\r\n"
    " In the meantime, you can view the entire article by\r\n"
    " printing it or by saving it as a file.]\r\n";

constexpr std::string_view kWordBreaks = " \t\r\n";
// At 59,997 bytes InsertNewline still adds both bytes; from 59,998 on it inserts nothing.
constexpr int kMaxLengthBeforeNewline = 59'997;

struct ClipboardFailure {
  ClipboardResult result;
  uint32_t code;
  const char* text;
};
constexpr ClipboardFailure kClipboardFailures[] = {
    {ClipboardResult::NoMemory, 0x101280E1, "Unable to allocate clipboard memory"},
    {ClipboardResult::CannotOpen, 0x101280F1, "Unable to open the clipboard"},
    {ClipboardResult::CannotEmpty, 0x101280F8, "Unable to empty the clipboard"},
    {ClipboardResult::CannotSave, 0x101280FF, "Unable to save data to the clipboard"},
};

// Turning twice gives the old letter back: 'n' is 13, and (13 + 13) % 26 = 0 makes it 'a'.
char Rotated(char c) {
  for (const char first : {'a', 'A'}) {
    if (c >= first && c < first + 26) return static_cast<char>(first + (c - first + 13) % 26);
  }
  return c;
}

}  // namespace

TextBuf::TextBuf(int capacity) : text_(kCrLf) {
  text_.reserve(std::clamp(capacity + 2, 0, kMaxLength));
}

void TextBuf::Load(IStreamFile* stream, size_t length) {
  text_ = stream ? stream->Read(std::min<size_t>(length, kMaxLoadedLength)) : std::string();
  modified_ = false;
  appended_ = false;
  // The load limit lies 300 bytes below kMaxLength, so the notice fits whole.
  if (Length() == kMaxLoadedLength) Append(kCutNotice);
}

int TextBuf::Clamped(int position) const { return std::clamp(position, 0, Length()); }

// The pointer is good only until text_ changes again.
char* TextBuf::MakeGap(int position, size_t n) {
  const int at = Clamped(position);
  return text_.insert(at, n, '\0').data() + at;
}

int TextBuf::InsertNewline(int position) {
  return InsertText(position, Length() <= kMaxLengthBeforeNewline ? kCrLf : "");
}

// With room for 3 bytes, "ab\r\n" is first cut to "ab\r" and then to "ab", and 2 is returned. The
// text must not be a view of this buffer, because making the gap can move the bytes.
int TextBuf::InsertText(int position, std::string_view text) {
  modified_ = true;
  if (text.size() > static_cast<size_t>(Room())) {
    text = text.substr(0, Room());
    if (text.ends_with('\r')) text.remove_suffix(1);  // Never half a line end.
  }
  return static_cast<int>(text.copy(MakeGap(position, text.size()), text.size()));
}

void TextBuf::Append(std::string_view bytes) {
  // appended_ keeps a CR LF that was itself appended from being taken for the initial one.
  if (text_ == kCrLf && !appended_) text_.clear();
  appended_ = true;
  InsertText(Length(), bytes);
}

void TextBuf::Delete(int position, int n) {
  if (position < 0 || position >= Length()) return;
  modified_ = true;
  // A negative n would turn into a huge size and erase all the rest; erase itself stops at the
  // end.
  text_.erase(position, std::max(n, 0));
}

void TextBuf::Rot13(int position, int n) {
  if (position < 0 || position >= Length()) return;
  modified_ = true;
  const auto first = text_.begin() + position;
  // Unlike erase, transform does not stop at the end of the string, so n is cut here.
  std::transform(first, first + std::clamp(n, 0, Length() - position), first, Rotated);
}

void TextBuf::CopyToClipboard(int position, int n) const {
  const ClipboardResult result =
      Desktop::Get().SetClipboardText(Text().substr(Clamped(position), n));
  for (const ClipboardFailure& failure : kClipboardFailures) {
    if (failure.result == result) throw XError(failure.code, kInternalError, failure.text);
  }
}

int TextBuf::InsertWhatFits(int position, std::string_view text) {
  if (text.size() > static_cast<size_t>(Room())) {
    MessageBoxText(MB_ICONEXCLAMATION, {},
                   "Sorry!  The text to be inserted is too long to fit in the edit window.  Nuvel "
                   "will insert as much of the text as possible.");
  }
  return InsertText(position, text);
}

int TextBuf::PasteFromClipboard(int position) {
  const std::optional<std::string> text = Desktop::Get().ClipboardText();
  return text ? InsertWhatFits(position, text->substr(0, text->find('\0'))) : 0;
}

int TextBuf::InsertFile(int position, const File& file) {
  // One byte more than the room is enough for InsertWhatFits to see that the file is too long.
  return InsertWhatFits(position, WithCrLf(file.ReadAt(0, Room() + 1)));
}

int TextBuf::WordBoundary(int direction, int position) const {
  const int at = Clamped(position);
  if (direction >= 0) {
    // In "ab  cd", position 0 leads over the break at 2 to 4. Without a break ahead both searches
    // give npos, and the end of the text is returned.
    const size_t next = text_.find_first_not_of(kWordBreaks, text_.find_first_of(kWordBreaks, at));
    return next == std::string::npos ? Length() : static_cast<int>(next);
  }
  const size_t inWord = Text().substr(0, at).find_last_not_of(kWordBreaks);
  if (inWord == std::string::npos) return 0;
  // With no break before the word, npos + 1 wraps to 0, the start of the text.
  return static_cast<int>(text_.find_last_of(kWordBreaks, inWord) + 1);
}

std::optional<TextRange> TextBuf::FindText(int start, std::string_view pattern) const {
  start = Clamped(start);
  const std::optional<size_t> offset = StringFinder(pattern).Find(Text().substr(start));
  if (!offset) return std::nullopt;
  return TextRange{start + static_cast<int>(*offset), static_cast<int>(pattern.size())};
}

std::optional<TextRange> TextBuf::FindPattern(int start, const TRegexp& pattern) const {
  const std::optional<RegexpMatch> match = pattern.Find(text_, Clamped(start));
  if (!match) return std::nullopt;
  return TextRange{static_cast<int>(match->position), static_cast<int>(match->length)};
}

bool TextBufStreamBuf::RawWrite(const char* bytes, size_t n) {
  text_.Append({bytes, n});
  return true;
}

}  // namespace nuvel
