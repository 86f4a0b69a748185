#include "core/grammar/parser.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/base/xerror.h"
#include "core/grammar/unfolded.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kParseErrorCode = 0x30000181;
// After a syntax error, so many tokens must be shifted before the next one is reported.
constexpr int kRecoveryShifts = 3;

// What a state does on a token: shift to a state (>= 0), reduce by a rule (complemented), or fail.
constexpr int16_t kSyntaxError = std::numeric_limits<int16_t>::min();

int16_t Shifting(int state) { return static_cast<int16_t>(state); }
int16_t Reducing(int rule) { return static_cast<int16_t>(~rule); }

// The lists' answer. A state that has neither a shift for the token nor a default fails.
int16_t ActionOn(const ParserTables& tables, int state, int token) {
  if (tables.CanShift(state)) {
    const int target = tables.ShiftTarget(state, token);
    if (target != ParserTables::kNone) return Shifting(target);
  }
  if (state >= tables.defaultCount) return kSyntaxError;
  const int rule = tables.defaults[state];
  return Reducing(rule >= 0 ? rule : tables.ExceptionRule(state, token));
}

// The highest token that a list names, and at least every character.
int HighestToken(const ParserTables& tables) {
  int highest = kErrorToken;
  for (int state = 0; state < tables.shiftCount; ++state) {
    for (const int16_t* key = tables.shiftArea + tables.shiftIndex[state]; *key >= 0; ++key) {
      highest = std::max<int>(highest, *key);
    }
    if (state >= tables.defaultCount || tables.defaults[state] >= 0) continue;
    for (const int16_t* pair = tables.exceptionArea + ~tables.defaults[state]; pair[0] >= 0;
         pair += 2) {
      highest = std::max<int>(highest, pair[0]);
    }
  }
  return highest;
}

}  // namespace

// Searching the shift and exception lists would cost most of the parsing: each state's action on
// each token is looked up once, for the run.
struct BaseParser::UnfoldedTables {
  explicit UnfoldedTables(const ParserTables& tables)
      : tokenCount(HighestToken(tables) + 1),
        actions(std::make_unique<int16_t[]>(static_cast<size_t>(tables.shiftCount) * tokenCount)),
        readsLookAhead(std::make_unique<bool[]>(tables.shiftCount)) {
    for (int state = 0; state < tables.shiftCount; ++state) {
      readsLookAhead[state] =
          tables.CanShift(state) || (state < tables.defaultCount && tables.defaults[state] < 0);
      for (int token = 0; token < tokenCount; ++token) {
        actions[state * tokenCount + token] = ActionOn(tables, state, token);
      }
    }
  }

  int tokenCount;
  std::unique_ptr<int16_t[]> actions;
  // Otherwise the action is the same on every token.
  std::unique_ptr<bool[]> readsLookAhead;
};

BaseParser::BaseParser(const ParserTables& tables)
    : tables_(tables), unfolded_(UnfoldedOnce<UnfoldedTables>(tables)) {}

bool BaseParser::Run() {
  depth_ = errorCount_ = recoveryCountdown_ = 0;
  lookAhead_ = kNoToken;
  Step step = Push(tables_.startState);
  while (step == Step::Going) step = Advance();
  return step == Step::Accepted;
}

bool BaseParser::OnError(int messageId) {
  if (messageId != IDS_SYNTAX_ERROR) throw XError(kParseErrorCode, messageId);
  return true;
}

inline int BaseParser::LookAhead() {
  if (lookAhead_ == kNoToken) lookAhead_ = std::max(ReadToken(), kEndToken);
  return lookAhead_;
}

inline int16_t BaseParser::ActionIn(int state) {
  if (!unfolded_.readsLookAhead[state])
    return unfolded_.actions[static_cast<size_t>(state) * unfolded_.tokenCount];
  const int token = LookAhead();
  if (token >= unfolded_.tokenCount) return ActionOn(tables_, state, token);
  return unfolded_.actions[state * unfolded_.tokenCount + token];
}

inline BaseParser::Step BaseParser::Advance() {
  const int state = Top();
  if (state >= tables_.shiftCount) return Reduce(state - tables_.reduceOffset);
  const int16_t action = ActionIn(state);
  if (action >= 0) return Shift(action);
  return action == kSyntaxError ? SyntaxError() : Reduce(~action);
}

inline BaseParser::Step BaseParser::Push(int state) {
  if (depth_ == kStackSize) return GiveUp(IDS_PARSER_STACK_OVERFLOW, tables_.stackOverflowCode);
  states_[depth_++] = static_cast<int16_t>(state);
  return Step::Going;
}

inline BaseParser::Step BaseParser::Shift(int state) {
  StoreTokenValue(depth_);
  lookAhead_ = kNoToken;
  if (recoveryCountdown_ > 0) --recoveryCountdown_;
  return Push(state);
}

inline BaseParser::Step BaseParser::Reduce(int rule) {
  if (rule == ParserTables::kAcceptRule) return Step::Accepted;
  if (rule == ParserTables::kErrorRule) return SyntaxError();
  depth_ -= tables_.ruleLength[rule];
  if (const int action = tables_.ruleAction[rule]) RunAction(action, depth_);
  return Push(tables_.GotoTarget(rule, Top()));
}

BaseParser::Step BaseParser::SyntaxError() {
  const int offender = LookAhead();
  if (recoveryCountdown_ == 0) {
    ++errorCount_;
    if (!OnError(IDS_SYNTAX_ERROR)) return Step::Abandoned;
    if (lookAhead_ == offender) return Recover();
    ++recoveryCountdown_;
    return Step::Going;
  }
  if (offender == kEndToken) return Step::Abandoned;
  if (recoveryCountdown_ < kRecoveryShifts) return Recover();
  lookAhead_ = kNoToken;
  return Step::Going;
}

// Goes back to the nearest state that can shift the error token.
BaseParser::Step BaseParser::Recover() {
  recoveryCountdown_ = kRecoveryShifts;
  for (; depth_ > 0; --depth_) {
    if (!tables_.CanShift(Top())) continue;
    const int target = tables_.ShiftTarget(Top(), kErrorToken);
    if (target != ParserTables::kNone) return Push(target);
  }
  return GiveUp(IDS_RECOVERY_FAILED, tables_.recoveryFailedCode);
}

BaseParser::Step BaseParser::GiveUp(int messageId, uint32_t errorCode) {
  if (OnError(messageId)) throw XError(errorCode, messageId);
  return Step::Abandoned;
}

}  // namespace nuvel
