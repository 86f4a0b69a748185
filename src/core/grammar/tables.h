#pragma once

#include <cstddef>
#include <cstdint>

// The formats of the tables that tools/tablegen makes from a grammar file.
namespace nuvel {

// Token codes: 1 to 255 stand for that character, and each grammar names its own from 257 on.
inline constexpr int kEndToken = 0;
inline constexpr int kErrorToken = 256;
inline constexpr int kFirstNamedToken = 257;

constexpr int ConditionCode(int index) { return 2 * index; }

// What a pattern may yield in place of a token, and of a new start condition.
struct PatternResult {
  static constexpr int kSkip = -1;
  static constexpr int kItself = -2;
  static constexpr int kSameCondition = -1;
};

struct ScannerTables {
  // An entry of the accept list holds a pattern, and above that the number of its context set.
  static constexpr int kPatternBits = 9;
  static constexpr size_t ContextSetSize(int jamState) { return jamState / 8 + 1; }

  bool HasOwnMove(int state, unsigned index) const {
    return index < entryCount && chk[index] == state;
  }
  int Next(int state, unsigned char c) const {
    for (; state != jam; state = def[state]) {
      const unsigned index = base[state] + c;
      if (HasOwnMove(state, index)) return nxt[index];
    }
    return jam;
  }
  bool Loops(int state, unsigned char c) const {
    const unsigned index = base[state] + c;
    return HasOwnMove(state, index) && nxt[index] == state;
  }
  bool IsDeadEnd(int state) const {
    return base[state] >= static_cast<int>(entryCount) && def[state] == jam;
  }
  bool Accepts(int state) const { return accept[state] != accept[state + 1]; }
  int PatternOf(int state) const { return acceptList[accept[state]] & ((1 << kPatternBits) - 1); }
  // 0 when the state's pattern has no trailing context.
  int ContextSetOf(int state) const { return acceptList[accept[state]] >> kPatternBits; }
  bool EndsLeadingPart(int contextSet, int state) const {
    return contextSets[(contextSet - 1) * ContextSetSize(jam) + state / 8] >> state % 8 & 1;
  }

  const uint8_t* start;  // By condition code, plus 1 at the start of a line.
  int jam;               // The last state; it has no moves.
  unsigned entryCount;   // Of nxt and chk.
  // The move of state s on c is nxt[base[s] + c] when chk holds s there, else that of def[s].
  const int16_t* base;
  const uint8_t* nxt;
  const uint8_t* chk;
  const uint8_t* def;
  // The patterns that end in state s lie from accept[s] up to accept[s + 1] in the list.
  const uint16_t* accept;
  const uint16_t* acceptList;
  const uint8_t* contextSets;
  // By pattern.
  const int16_t* token;
  const int16_t* nextCondition;
  uint32_t tooLongCode;
};

// A list in an area has its keys in descending order, ended by a negative value. Their targets are
// stored complemented in front of the list, the first key's nearest to it.
struct ParserTables {
  static constexpr int kAcceptRule = 0;
  static constexpr int kErrorRule = 1;
  static constexpr int kNone = -1;

  static int Find(const int16_t* list, const int16_t* keys, int key, int fallback) {
    int k = 0;
    while (keys[k] > key) ++k;
    return keys[k] == key ? ~list[-(k + 1)] : fallback;
  }
  bool CanShift(int state) const { return state < shiftCount && shiftArea[shiftIndex[state]] >= 0; }
  int ShiftTarget(int state, int token) const {
    const int16_t* list = shiftArea + shiftIndex[state];
    return Find(list, list, token, kNone);
  }
  int ExceptionRule(int state, int token) const {
    const int16_t* pair = exceptionArea + ~defaults[state];
    while (pair[0] >= 0 && pair[0] != token) pair += 2;
    return pair[1];
  }
  int GotoTarget(int rule, int uncoveredState) const {
    const int16_t* list = gotoArea + gotoIndex[rule];
    return Find(list, list + 1, uncoveredState, ~list[0]);
  }

  int shiftCount;    // The states from here on have no row, but reduce at once,
  int reduceOffset;  // by the rule that is this much lower.
  int defaultCount;  // Only the states below this have a default.
  int startState;
  const uint16_t* shiftIndex;
  const int16_t* shiftArea;
  // A rule, or the complemented index of (token, rule) pairs that end with a negative token.
  const int16_t* defaults;
  const int16_t* exceptionArea;
  const uint16_t* ruleLength;
  const uint16_t* ruleAction;  // 0 for none.
  // By rule. Each list has its complemented default target ahead of the keys.
  const uint16_t* gotoIndex;
  const int16_t* gotoArea;
  uint32_t stackOverflowCode;
  uint32_t recoveryFailedCode;
};

}  // namespace nuvel
