#pragma once

#include <array>
#include <cstdint>

#include "core/grammar/scanner.h"

namespace nuvel {

// The shift-reduce driver over the LALR(1) tables of one grammar.
class BaseParser {
 public:
  static constexpr int kStackSize = 150;

  virtual ~BaseParser() = default;

  // The syntax errors of the latest parse.
  int ErrorCount() const { return errorCount_; }

 protected:
  explicit BaseParser(const ParserTables& tables);

  // One parse, from the start state. False when OnError abandoned it, or when the input ended
  // during a recovery.
  bool Run();

  // Told of a syntax error, a stack overflow or a failed recovery, by its string id; false
  // abandons the parse. This one recovers from a syntax error and raises XError for the others.
  virtual bool OnError(int messageId);
  // For OnError: the parse goes on with this token in place of the offending one.
  void ReplaceLookAhead(int token) { lookAhead_ = token; }

  // The values are kept by the derived class, one for each slot of the stack.
  virtual int ReadToken() = 0;
  virtual void StoreTokenValue(int slot) = 0;
  virtual void RunAction(int action, int firstSlot) = 0;

 private:
  enum class Step { Going, Accepted, Abandoned };
  struct UnfoldedTables;
  static constexpr int kNoToken = -1;

  int LookAhead();
  // Reads the look-ahead only where the tables ask for it.
  int16_t ActionIn(int state);
  int Top() const { return states_[depth_ - 1]; }
  Step Advance();
  Step Push(int state);
  Step Shift(int state);
  Step Reduce(int rule);
  Step SyntaxError();
  Step Recover();
  Step GiveUp(int messageId, uint32_t errorCode);

  const ParserTables& tables_;
  const UnfoldedTables& unfolded_;
  std::array<int16_t, kStackSize> states_;
  int depth_ = 0;
  int lookAhead_ = kNoToken;
  int errorCount_ = 0;
  int recoveryCountdown_ = 0;
};

// A parser whose symbols carry values of type T.
template <typename T>
class Parser : public BaseParser {
 public:
  bool Parse(GScanner<T>& scanner) {
    scanner_ = &scanner;
    return Run();
  }

 protected:
  using BaseParser::BaseParser;

  // `values` are those of the production's symbols. What is left in the first is the result.
  virtual void Act(int action, T* values) = 0;

 private:
  int ReadToken() final { return scanner_->Lex(); }
  void StoreTokenValue(int slot) final { values_[slot] = scanner_->Value(); }
  void RunAction(int action, int firstSlot) final { Act(action, &values_[firstSlot]); }

  GScanner<T>* scanner_ = nullptr;
  // One spare, for the result of an empty production that finds the stack full.
  std::array<T, kStackSize + 1> values_{};
};

}  // namespace nuvel
