#include "core/grammar/parser.h"

#include <algorithm>

#include "core/base/xerror.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kParseErrorCode = 0x30000181;
// After a syntax error, so many tokens must be shifted before the next one is reported.
constexpr int kRecoveryShifts = 3;

}  // namespace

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

inline BaseParser::Step BaseParser::Advance() {
  const int state = Top();
  if (state >= tables_.shiftCount) return Reduce(state - tables_.reduceOffset);
  if (tables_.CanShift(state)) {
    const int target = tables_.ShiftTarget(state, LookAhead());
    if (target != ParserTables::kNone) return Shift(target);
  }
  if (state >= tables_.defaultCount) return SyntaxError();
  const int rule = tables_.defaults[state];
  return Reduce(rule >= 0 ? rule : tables_.ExceptionRule(state, LookAhead()));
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
