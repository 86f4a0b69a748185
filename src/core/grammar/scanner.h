#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "core/grammar/tables.h"

namespace nuvel {

// Cuts a text or a stream into tokens by the tables of one grammar. A character that starts no
// pattern is skipped.
//
// A stream gives up only the characters that the automaton has moved over, so it stands right
// behind the token unless a longer pattern was begun and failed. Its state bits are left alone.
class Scanner {
 public:
  static constexpr int kEndOfInput = 257;     // Of Input and Feed.
  static constexpr int kNeedsInput = 0x8000;  // Of Feed and Resume.
  static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

  // Neither input is copied or owned. A match that has to look at more than `capacity` characters
  // raises XError.
  Scanner(const ScannerTables& tables, std::string_view text, size_t capacity);
  Scanner(const ScannerTables& tables, std::istream& input, size_t capacity);
  virtual ~Scanner() = default;
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // The next token; kEndToken at the end of the input.
  virtual int Lex() { return NextToken(); }
  // Of the current token. Valid until more is read.
  std::string_view Text() const { return {window_.data() + tokenStart_, tokenEnd_ - tokenStart_}; }
  void Begin(int condition) { condition_ = condition; }
  int Condition() const { return condition_; }
  // Forgets the token, the look-ahead and the start condition.
  void Reset();

  bool AtEnd() { return next_ == window_.size() && Peek() == kEndOfInput; }
  // The characters scanned so far, without any look-ahead, and the place behind them.
  int64_t Consumed() const { return Here().offset; }
  int LineNumber() const { return Here().line; }
  int Column() const { return Here().column; }

  // Takes the next character behind the token.
  int Input();
  // Makes `c` the next character to be scanned.
  void Unput(char c);
  // Keeps the first `length` characters of the token and scans the rest again.
  void Less(size_t length);
  // False when the input ended first.
  bool SkipPast(std::string_view text);
  // Returns the previous stream, if there was one.
  std::istream* SetInput(std::istream& input, int lineNumber = 1);

  // Push mode: the caller supplies the characters one by one, and gets kNeedsInput until a token
  // is complete. Resume takes further tokens from what has been fed.
  int Feed(int c);
  int Resume();

 protected:
  // Called at the end of the input. False when it has attached more with SetInput.
  virtual bool Wrap() { return true; }
  // What the next pattern that is not skipped yields.
  int NextToken();

 private:
  struct Place {
    int64_t offset = 0;
    int line = 1;
    int column = 0;

    Place After(std::string_view text) const;
  };
  // The automaton's way over the characters of one token.
  struct Walk {
    int state;
    size_t length = 0;
    bool stopped = false;  // No further character can move it.
    int matchState = 0;
    size_t matchLength = 0;  // 0 while no pattern has matched.
  };

  static constexpr int kAtEndOfText = -1;

  Place Here() const { return origin_.After(window_.substr(0, next_)); }
  // A token of the caller's text, or kAtEndOfText.
  int NextTokenInText();
  int NextTokenInAnyInput();
  int StartState() const;
  int Move(int state, char c) const;
  void Advance(Walk& walk, std::string_view characters) const;
  void AdvanceInStream(Walk& walk);
  int TakeMatch(int matchState, size_t matchLength);
  size_t LeadingPart(size_t length, int contextSet) const;
  int Peek();
  void DropScanned();
  void Splice(size_t position, size_t removed, std::string_view inserted);

  const ScannerTables& tables_;
  // Every state's move on every character, and the winning entry of its accept list, unfolded once
  // from the tables.
  const uint8_t* moves_;
  const int32_t* firstAccepted_;
  size_t capacity_;
  std::istream* input_ = nullptr;
  std::string buffer_;
  // The caller's text, or else the buffer. It holds the token, then what Input took, then from
  // next_ on the look-ahead.
  std::string_view window_;
  size_t tokenStart_ = 0;
  size_t tokenEnd_ = 0;
  size_t next_ = 0;
  Place origin_;  // Of the window.
  int condition_ = 0;
  size_t pushedBack_ = 0;
  bool awaitsFeed_ = false;
  bool fedEnd_ = false;
};

// A scanner whose tokens carry a value.
template <typename T>
class GScanner : public Scanner {
 public:
  using Scanner::Scanner;

  T& Value() { return value_; }

 private:
  T value_{};
};

}  // namespace nuvel
