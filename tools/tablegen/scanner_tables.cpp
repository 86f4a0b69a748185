/*
 * Turns a grammar's automaton into C++ tables for a scanner. The rows of moves share one pair of
 * arrays, where chk names the state that owns an entry and def the state to fall back on when
 * another owns it. After them come the patterns that each state accepts, the context sets and the
 * results of each pattern. The number of states serves as the jam state, which also marks free
 * entries.
 */
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/grammar/tables.h"
#include "tools/tablegen/dfa.h"
#include "tools/tablegen/table_writer.h"

namespace nuvel::tablegen {
namespace {

using Moves = std::map<int, int>;

// Lays the states' rows over one another, each into the gaps that the others leave.
class RowPacker {
 public:
  explicit RowPacker(const Dfa& dfa) : states_(dfa.states), jam_(static_cast<int>(states_.size())) {
    // Jam itself is stored in uint8_t arrays, so 255 states are the most that fit.
    if (jam_ > UINT8_MAX) throw std::runtime_error("the patterns need too many states");
    for (int state = 0; state < jam_; ++state) Place(state);
    def_.push_back(jam_);
    base_.push_back(kNoRow);
    // Only now is the final size known. A state without moves of its own gets a base past the last
    // entry, so no character lands on one.
    std::replace(base_.begin(), base_.end(), kNoRow, static_cast<int>(chk_.size()));
  }

  void Write(TableWriter& writer) const {
    writer.Number("jam", jam_);
    writer.Number("entryCount", chk_.size());
    writer.Array("base", "int16_t", base_);
    writer.Array("nxt", "uint8_t", nxt_);
    writer.Array("chk", "uint8_t", chk_);
    writer.Array("def", "uint8_t", def_);
  }

 private:
  static constexpr int kNoRow = INT16_MAX;

  void Place(int state) {
    def_.push_back(BestDefault(state));
    const Moves row = Difference(state, def_.back());
    base_.push_back(row.empty() ? kNoRow : FirstFit(row));
    for (const auto& [c, target] : row) {
      const size_t index = base_.back() + c;
      chk_.resize(std::max(chk_.size(), index + 1), jam_);
      nxt_.resize(chk_.size(), jam_);
      chk_[index] = state;
      nxt_[index] = target;
    }
  }

  // A state that loops keeps its whole row: that is where a scanner spends its time.
  int BestDefault(int state) const {
    const Moves& moves = states_[state].moves;
    const auto loops = [&](const auto& move) { return move.second == state; };
    if (std::any_of(moves.begin(), moves.end(), loops)) return jam_;
    int best = jam_;
    size_t fewest = moves.size();
    for (int other = 0; other < state && fewest > 1; ++other) {
      // Only a state that itself falls back on jam qualifies, so there is at most one fallback
      // before jam.
      const size_t size = def_[other] == jam_ ? Difference(state, other).size() : fewest;
      if (size >= fewest) continue;
      best = other;
      fewest = size;
    }
    return best;
  }

  // The moves that a state needs of its own when it falls back on the other.
  Moves Difference(int state, int other) const {
    Moves row = states_[state].moves;
    if (other == jam_) return row;
    for (const auto& [c, target] : states_[other].moves) {
      // Where only the other state moves, an explicit jam entry stays to block that move: {a:3,
      // b:4} against {a:3, c:5} leaves {b:4, c:jam}.
      if (row.emplace(c, jam_).first->second == target) row.erase(c);
    }
    return row;
  }

  int FirstFit(const Moves& row) const {
    // The base may be negative: a row on 97 and 99 first tries -97, which means entries 0 and 2.
    int base = -row.begin()->first;
    const auto collides = [&](const auto& move) {
      const size_t index = base + move.first;
      return index < chk_.size() && chk_[index] != jam_;
    };
    while (std::any_of(row.begin(), row.end(), collides)) ++base;
    return base;
  }

  const std::vector<Dfa::State>& states_;
  int jam_;
  Numbers base_, nxt_, chk_, def_;
};

void WriteAccepts(const Dfa& dfa, TableWriter& writer) {
  const size_t setSize = ScannerTables::ContextSetSize(static_cast<int>(dfa.states.size()));
  std::map<int, int> setOfPattern;
  Numbers contextSets;
  for (size_t state = 0; state < dfa.states.size(); ++state) {
    for (const int pattern : dfa.states[state].contextsAhead) {
      // Sets count from 1, as 0 stands for a pattern without one. State 10 is bit 2 of byte 1 in
      // its set.
      const int set = setOfPattern.emplace(pattern, setOfPattern.size() + 1).first->second;
      contextSets.resize(setOfPattern.size() * setSize);
      contextSets[(set - 1) * setSize + state / 8] |= 1 << state % 8;
    }
  }
  // A state's patterns run from accept[state] up to accept[state + 1]: states that accept 2, 0 and
  // 1 patterns give 0, 2, 2, 3.
  Numbers accept = {0};
  Numbers acceptList;
  for (const Dfa::State& state : dfa.states) {
    for (const int pattern : state.accepted) {
      acceptList.push_back(pattern | setOfPattern[pattern] << ScannerTables::kPatternBits);
    }
    accept.push_back(static_cast<int>(acceptList.size()));
  }
  accept.push_back(accept.back());  // The jam state accepts nothing.
  writer.Array("accept", "uint16_t", accept);
  writer.Array("acceptList", "uint16_t", acceptList);
  writer.Array("contextSets", "uint8_t", contextSets);
}

void WriteResults(const Grammar& grammar, TableWriter& writer) {
  Numbers tokens, nextConditions;
  for (const Pattern& pattern : grammar.patterns) {
    tokens.push_back(pattern.token);
    nextConditions.push_back(pattern.nextCondition);
  }
  writer.Array("token", "int16_t", tokens);
  writer.Array("nextCondition", "int16_t", nextConditions);
}

}  // namespace

// The output uses designated initializers, so these calls must follow the order in which
// ScannerTables declares its members.
void WriteScannerTables(const Grammar& grammar, std::ostream& out) {
  const Dfa dfa = Dfa::Build(grammar);
  TableWriter writer(out, grammar);
  writer.Array("start", "uint8_t", dfa.starts);
  RowPacker(dfa).Write(writer);
  WriteAccepts(dfa, writer);
  WriteResults(grammar, writer);
  writer.Failure("tooLongCode", "TooLong");
  writer.Finish("ScannerTables", "kScannerTables");
}

}  // namespace nuvel::tablegen
