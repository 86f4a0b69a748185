/*
 * Packs the parser's automaton into arrays of numbers. ParserPacker first renumbers the states so
 * that the number alone tells their kind: rows with a default reduction, then rows that only
 * shift, then states that reduce at once and need no row. Writing starts after all states have
 * their numbers, since a target may be any of them. The targets in the rows are still the
 * automaton's own numbers and must go through numbers_ on their way out.
 */
#include <algorithm>

#include "core/grammar/tables.h"
#include "tools/tablegen/lalr.h"
#include "tools/tablegen/table_writer.h"

namespace nuvel::tablegen {
namespace {

using Choices = std::map<int, int>;

constexpr int kEndOfList = -1;

// Removes the choices of the most common value and returns that.
int TakeMostCommon(Choices& choices) {
  // Needs at least one choice, which both callers ensure. Among equally common values the smallest
  // wins. From the values 7, 7 and 9 it returns 7 and leaves the choice of 9.
  std::map<int, int> counts;
  for (const auto& choice : choices) ++counts[choice.second];
  const auto fewer = [](const auto& a, const auto& b) { return a.second < b.second; };
  const int common = std::max_element(counts.begin(), counts.end(), fewer)->first;
  std::erase_if(choices, [&](const auto& choice) { return choice.second == common; });
  return common;
}

// Appends a list that grows both ways from its middle: the complemented targets backward, and
// behind `middle` their keys, descending. Returns where the middle is.
int AppendList(Numbers& area, const Choices& choices, const Numbers& middle = {}) {
  // The choices 3 to 10 and 5 to 20 in an empty area give -11, -21, 5, 3, -1 and the index 2. The
  // key at index + k then has its target at index - 1 - k; a middle of one number moves the keys
  // one place further.
  for (const auto& choice : choices) area.push_back(~choice.second);
  const int index = static_cast<int>(area.size());
  area.insert(area.end(), middle.begin(), middle.end());
  for (auto choice = choices.rbegin(); choice != choices.rend(); ++choice) {
    area.push_back(choice->first);
  }
  area.push_back(kEndOfList);
  return index;
}

// What a state reduces by when it cannot shift.
struct Fallback {
  // The most common rule serves for every other token too. So a mailbox is handed over, say, before
  // an error behind it is seen. Accepting, and a state that can shift `error`, need the very token.
  explicit Fallback(const Lalr::State& state) : exceptions(state.reductions) {
    const auto accepts = [](const auto& entry) {
      return entry.second == ParserTables::kAcceptRule;
    };
    const bool exact = state.shifts.contains(kErrorToken) ||
                       std::any_of(exceptions.begin(), exceptions.end(), accepts);
    // With tokens a and b reducing by rule 5 and c by rule 8, the rule becomes 5 and only c stays
    // an exception. In an exact state all reductions stay exceptions, and any other token gets the
    // error rule.
    if (!exact && !exceptions.empty()) rule = TakeMostCommon(exceptions);
  }

  Choices exceptions;
  int rule = ParserTables::kErrorRule;
};

class ParserPacker {
 public:
  // The order of these passes fixes the ranges of the numbers. The reducing states come last, as
  // their numbers begin where the rows end.
  explicit ParserPacker(const Lalr& lalr) : lalr_(lalr), numbers_(lalr.states.size()) {
    NumberRows(Kind::WithDefault);
    defaultCount_ = rows_.size();
    NumberRows(Kind::ShiftsOnly);
    NumberReducingStates();
  }

  void Write(TableWriter& writer) const {
    writer.Number("shiftCount", rows_.size());
    // A state number from here on is a reduction, and taking this offset from it gives the rule.
    writer.Number("reduceOffset", rows_.size());
    writer.Number("defaultCount", defaultCount_);
    writer.Number("startState", numbers_[0]);
    WriteShifts(writer);
    WriteDefaults(writer);
    WriteRules(writer);
    WriteGotos(writer);
  }

 private:
  enum class Kind { WithDefault, ShiftsOnly, ReducesAtOnce };

  static Kind KindOf(const Lalr::State& state) {
    if (state.reductions.empty()) return Kind::ShiftsOnly;
    const bool onlyReduces = state.shifts.empty() && state.gotos.empty();
    // An accepting state keeps its reduction as an exception, so it gets a row even if it does
    // nothing else.
    return onlyReduces && Fallback(state).exceptions.empty() ? Kind::ReducesAtOnce
                                                             : Kind::WithDefault;
  }

  void NumberRows(Kind kind) {
    for (size_t state = 0; state < numbers_.size(); ++state) {
      if (KindOf(lalr_.states[state]) != kind) continue;
      numbers_[state] = static_cast<int>(rows_.size());
      rows_.push_back(lalr_.states[state]);
    }
  }

  // These need no row: their number tells the rule.
  void NumberReducingStates() {
    for (size_t state = 0; state < numbers_.size(); ++state) {
      if (KindOf(lalr_.states[state]) != Kind::ReducesAtOnce) continue;
      // With 40 rows, a state that reduces by rule 7 becomes 47. States that reduce by the same
      // rule share that number.
      numbers_[state] = static_cast<int>(rows_.size()) + Fallback(lalr_.states[state]).rule;
    }
  }

  void WriteShifts(TableWriter& writer) const {
    Numbers index, area;
    for (const Lalr::State& row : rows_) {
      // A copy, because its targets are replaced by packed numbers.
      Choices shifts = row.shifts;
      for (auto& shift : shifts) shift.second = numbers_[shift.second];
      index.push_back(AppendList(area, shifts));
    }
    writer.Array("shiftIndex", "uint16_t", index);
    writer.Array("shiftArea", "int16_t", area);
  }

  void WriteDefaults(TableWriter& writer) const {
    Numbers defaults, area;
    for (size_t state = 0; state < defaultCount_; ++state) {
      const Fallback fallback(rows_[state]);
      const bool plain = fallback.exceptions.empty();
      // A rule is not negative, so a negative entry marks the complement of a place in the
      // exception area. If c with rule 8 is the first exception and the fallback is 5, the entry
      // is -1 and the area begins with c, 8, -1, 5.
      defaults.push_back(plain ? fallback.rule : ~static_cast<int>(area.size()));
      for (const auto& [token, rule] : fallback.exceptions) area.insert(area.end(), {token, rule});
      if (!plain) area.insert(area.end(), {kEndOfList, fallback.rule});
    }
    writer.Array("defaults", "int16_t", defaults);
    writer.Array("exceptionArea", "int16_t", area);
  }

  void WriteRules(TableWriter& writer) const {
    Numbers lengths, actions;
    for (const Production& rule : lalr_.rules) {
      lengths.push_back(static_cast<int>(rule.symbols.size()));
      actions.push_back(rule.action);
    }
    writer.Array("ruleLength", "uint16_t", lengths);
    writer.Array("ruleAction", "uint16_t", actions);
  }

  // The rules of one nonterminal share a list.
  void WriteGotos(TableWriter& writer) const {
    std::map<int, Choices> targets;
    for (size_t state = 0; state < rows_.size(); ++state) {
      for (const auto& [name, target] : rows_[state].gotos) {
        // A row's index is its state's packed number, so it can serve as the key.
        targets[name][static_cast<int>(state)] = numbers_[target];
      }
    }
    Numbers index, area;
    std::map<int, int> listOf;
    for (auto& [name, choices] : targets) {
      // The common target needs no keys and stands complemented in the middle. If states 2 and 6
      // go to 11 and state 4 goes to 15, the list is -16, -12, 4, -1, and its index points at -12.
      const int common = TakeMostCommon(choices);
      listOf[name] = AppendList(area, choices, {~common});
    }
    // The accept and error rules have no list and get 0, which keeps the entries of the other
    // rules at their own numbers.
    for (const Production& rule : lalr_.rules) index.push_back(listOf[rule.name]);
    writer.Array("gotoIndex", "uint16_t", index);
    writer.Array("gotoArea", "int16_t", area);
  }

  const Lalr& lalr_;
  Numbers numbers_;  // By the automaton's own state numbers.
  std::vector<Lalr::State> rows_;
  size_t defaultCount_;
};

}  // namespace

void WriteParserTables(const Grammar& grammar, std::ostream& out) {
  const Lalr lalr = Lalr::Build(grammar);
  TableWriter writer(out, grammar);
  ParserPacker(lalr).Write(writer);
  writer.Failure("stackOverflowCode", "StackOverflow");
  writer.Failure("recoveryFailedCode", "RecoveryFailed");
  writer.Finish("ParserTables", "kParserTables");
}

}  // namespace nuvel::tablegen
