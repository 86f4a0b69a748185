#include "core/grammar/scanner.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <utility>

#include "core/base/xerror.h"
#include "core/grammar/unfolded.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kPushBackOverflowCode = 0x300302E3;
// How much scanned text may pile up in the buffer.
constexpr size_t kDropThreshold = 4096;

// Shows what a stream has buffered without taking it. The standard offers that to derived classes
// only.
struct GetArea : std::streambuf {
  static std::string_view Of(std::streambuf& buffer) {
    return {(buffer.*&GetArea::gptr)(), (buffer.*&GetArea::egptr)()};
  }
};

constexpr int kCharacters = 256;
constexpr int32_t kAcceptsNothing = -1;

// Following the default chain of the compressed tables, and the accept lists, would cost most of
// the scanning.
struct UnfoldedScanner {
  explicit UnfoldedScanner(const ScannerTables& tables)
      : moves(std::make_unique<uint8_t[]>(static_cast<size_t>(tables.jam + 1) * kCharacters)),
        firstAccepted(std::make_unique<int32_t[]>(tables.jam + 1)) {
    for (int state = 0; state <= tables.jam; ++state) {
      for (int c = 0; c < kCharacters; ++c) {
        moves[state * kCharacters + c] = static_cast<uint8_t>(tables.Next(state, c));
      }
      firstAccepted[state] =
          tables.Accepts(state) ? tables.acceptList[tables.accept[state]] : kAcceptsNothing;
    }
  }

  std::unique_ptr<uint8_t[]> moves;
  // The entry of the accept list that wins in each state.
  std::unique_ptr<int32_t[]> firstAccepted;
};

int PatternOf(int32_t acceptEntry) {
  return acceptEntry & ((1 << ScannerTables::kPatternBits) - 1);
}
int ContextSetOf(int32_t acceptEntry) { return acceptEntry >> ScannerTables::kPatternBits; }

}  // namespace

Scanner::Scanner(const ScannerTables& tables, std::string_view text, size_t capacity)
    : tables_(tables),
      moves_(UnfoldedOnce<UnfoldedScanner>(tables).moves.get()),
      firstAccepted_(UnfoldedOnce<UnfoldedScanner>(tables).firstAccepted.get()),
      capacity_(capacity),
      window_(text) {}

Scanner::Scanner(const ScannerTables& tables, std::istream& input, size_t capacity)
    : tables_(tables),
      moves_(UnfoldedOnce<UnfoldedScanner>(tables).moves.get()),
      firstAccepted_(UnfoldedOnce<UnfoldedScanner>(tables).firstAccepted.get()),
      capacity_(capacity),
      input_(&input),
      window_(buffer_) {}

void Scanner::Reset() {
  if (input_) next_ = window_.size();
  tokenStart_ = tokenEnd_ = next_;
  condition_ = 0;
  awaitsFeed_ = fedEnd_ = false;
}

int Scanner::NextToken() {
  if (!input_ && !awaitsFeed_) {
    const int token = NextTokenInText();
    if (token != kAtEndOfText) return token;
  }
  return NextTokenInAnyInput();
}

// Kept apart, so that NextToken saves no registers before it chooses.
[[gnu::noinline]] int Scanner::NextTokenInAnyInput() {
  const bool fed = std::exchange(awaitsFeed_, false);
  for (;;) {
    if (next_ > kDropThreshold) DropScanned();
    Walk walk{StartState()};
    Advance(walk, {window_.data() + next_, window_.size() - next_});
    if (!walk.stopped && fed && !fedEnd_) return kNeedsInput;
    if (!walk.stopped && !fed && input_) AdvanceInStream(walk);

    if (walk.matchLength > 0) {
      const int token = TakeMatch(walk.matchState, walk.matchLength);
      if (token != PatternResult::kSkip) return token;
    } else if (next_ < window_.size() || (!fed && Peek() != kEndOfInput)) {
      Input();
    } else if (Wrap()) {
      Reset();
      return kEndToken;
    }
  }
}

// The same walk where the text is all there is, and not at its end: with no stream to read on and
// no feed to wait for, the walk stays in registers. Every header date is scanned here.
[[gnu::noinline]] int Scanner::NextTokenInText() {
  for (;;) {
    if (next_ > kDropThreshold) DropScanned();
    if (next_ == window_.size()) return kAtEndOfText;
    Walk walk{StartState()};
    Advance(walk, {window_.data() + next_, window_.size() - next_});
    if (walk.matchLength == 0) {
      ++next_;
      continue;
    }
    const int token = TakeMatch(walk.matchState, walk.matchLength);
    if (token != PatternResult::kSkip) return token;
  }
}

inline int Scanner::StartState() const {
  const bool atLineStart = next_ == 0 || window_[next_ - 1] == '\n';
  return tables_.start[condition_ + atLineStart];
}

inline int Scanner::Move(int state, char c) const {
  return moves_[state * kCharacters + static_cast<unsigned char>(c)];
}

// Most of the scanning happens here, so it is made part of NextToken.
[[gnu::always_inline]] inline void Scanner::Advance(Walk& walk, std::string_view characters) const {
  const int jam = tables_.jam;
  const size_t count = std::min(characters.size(), capacity_ - walk.length);
  size_t at = 0;
  int state = walk.state;
  for (int to = count > 0 ? Move(state, characters[0]) : jam; to != jam;) {
    state = to;
    // Within a run the lookups do not wait for one another, which makes it several times faster.
    do ++at;
    while (at < count && (to = Move(state, characters[at])) == state);
    if (firstAccepted_[state] != kAcceptsNothing) {
      walk.matchState = state;
      walk.matchLength = walk.length + at;
    }
    if (at == count) break;
  }
  walk.state = state;
  walk.length += at;
  walk.stopped = at < count || tables_.IsDeadEnd(state);
  if (!walk.stopped && walk.length == capacity_) {
    throw XError(tables_.tooLongCode, IDS_SYMBOL_TOO_LONG);
  }
}

void Scanner::AdvanceInStream(Walk& walk) {
  while (!walk.stopped && Peek() != kEndOfInput) {
    const char next = static_cast<char>(Peek());
    const std::string_view buffered = GetArea::Of(*input_->rdbuf());
    const size_t before = walk.length;
    Advance(walk, buffered.empty() ? std::string_view(&next, 1) : buffered);
    const size_t taken = walk.length - before;
    buffer_.resize(window_.size() + taken);
    input_->rdbuf()->sgetn(buffer_.data() + window_.size(), static_cast<std::streamsize>(taken));
    window_ = buffer_;
  }
}

inline int Scanner::TakeMatch(int matchState, size_t matchLength) {
  const int32_t accepted = firstAccepted_[matchState];
  const int contextSet = ContextSetOf(accepted);
  const size_t length = contextSet ? LeadingPart(matchLength, contextSet) : matchLength;
  tokenStart_ = next_;
  next_ = tokenEnd_ = tokenStart_ + length;
  pushedBack_ = 0;
  const int pattern = PatternOf(accepted);
  if (tables_.nextCondition[pattern] != PatternResult::kSameCondition) {
    condition_ = tables_.nextCondition[pattern];
  }
  const int token = tables_.token[pattern];
  return token == PatternResult::kItself ? window_[tokenStart_] & 0xFF : token;
}

size_t Scanner::LeadingPart(size_t length, int contextSet) const {
  size_t leading = length;
  int state = StartState();
  for (size_t at = 0; at < length; ++at) {
    state = Move(state, window_[next_ + at]);
    if (tables_.EndsLeadingPart(contextSet, state)) leading = at + 1;
  }
  return leading;
}

int Scanner::Peek() {
  const int c = input_ ? input_->rdbuf()->sgetc() : std::istream::traits_type::eof();
  return c == std::istream::traits_type::eof() ? kEndOfInput : c;
}

int Scanner::Input() {
  if (AtEnd()) return kEndOfInput;
  if (next_ == window_.size()) {
    buffer_ += static_cast<char>(input_->rdbuf()->sbumpc());
    window_ = buffer_;
  }
  return window_[next_++] & 0xFF;
}

void Scanner::Unput(char c) {
  if (Text().size() + pushedBack_++ >= capacity_) {
    throw XError(kPushBackOverflowCode, IDS_PUSH_BACK_OVERFLOW);
  }
  Splice(next_, 0, {&c, 1});
  --origin_.offset;
  if (c == '\n') --origin_.line;
}

void Scanner::Less(size_t length) {
  if (next_ > tokenEnd_) Splice(tokenEnd_, next_ - tokenEnd_, {});
  next_ = tokenEnd_ = std::min(tokenEnd_, tokenStart_ + length);
}

bool Scanner::SkipPast(std::string_view text) {
  const size_t start = next_;
  while (!window_.substr(start, next_ - start).ends_with(text)) {
    if (Input() == kEndOfInput) return false;
  }
  return true;
}

std::istream* Scanner::SetInput(std::istream& input, int lineNumber) {
  Splice(0, 0, {});
  origin_.line += lineNumber - LineNumber();
  return std::exchange(input_, &input);
}

int Scanner::Feed(int c) {
  if (c == kEndOfInput) {
    fedEnd_ = true;
  } else {
    Splice(window_.size(), 0, std::string(1, static_cast<char>(c)));
  }
  return Resume();
}

int Scanner::Resume() {
  awaitsFeed_ = true;
  return Lex();
}

// The last character stays, as it tells whether a line starts.
void Scanner::DropScanned() {
  if (window_.data() != buffer_.data()) return;
  const size_t dropped = next_ - 1;
  origin_ = origin_.After(window_.substr(0, dropped));
  Splice(0, dropped, {});
  tokenStart_ = tokenEnd_ = next_ = 1;
}

// From here on the window is the scanner's own copy.
void Scanner::Splice(size_t position, size_t removed, std::string_view inserted) {
  if (window_.data() != buffer_.data()) buffer_ = window_;
  window_ = buffer_.replace(position, removed, inserted);
}

Scanner::Place Scanner::Place::After(std::string_view text) const {
  const size_t lineEnd = text.find_last_of("\r\n");
  const size_t lastLine = lineEnd == text.npos ? column + text.size() : text.size() - lineEnd - 1;
  Place place{offset + static_cast<int64_t>(text.size()), line, static_cast<int>(lastLine)};
  for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) ++place.line;
  return place;
}

}  // namespace nuvel
