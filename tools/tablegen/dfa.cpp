/*
 * Turns the linked positions of a grammar's patterns into states by subset construction: a state
 * stands for the set of positions that could match next. Run numbers the start sets first, then
 * expands the numbered sets in order, which can number further ones, until each has its state. A
 * set's index in sets_ is also its state's index, so a move may name a state that is still to be
 * built.
 */
#include "tools/tablegen/dfa.h"

#include "tools/tablegen/positions.h"

namespace nuvel::tablegen {
namespace {

class SubsetConstruction {
 public:
  Dfa Run(const Grammar& grammar) {
    Dfa dfa;
    for (const PositionSet& start : StartSets(grammar)) dfa.starts.push_back(NumberOf(start));
    while (dfa.states.size() < sets_.size()) dfa.states.push_back(Expand(sets_[dfa.states.size()]));
    return dfa;
  }

 private:
  std::vector<PositionSet> StartSets(const Grammar& grammar) {
    std::vector<PositionSet> starts(2 * grammar.conditions.size());
    int number = 0;
    for (const Pattern& pattern : grammar.patterns) {
      const auto [first, needsLineStart] = AddPositions(pattern.text, number++, positions_);
      for (const size_t condition : pattern.conditions) {
        // A pattern bound to the line start goes into the odd set alone, the others into both:
        // condition 1 has the sets 2 and 3.
        if (!needsLineStart) starts[2 * condition].insert(first.begin(), first.end());
        starts[2 * condition + 1].insert(first.begin(), first.end());
      }
    }
    return starts;
  }

  int NumberOf(const PositionSet& set) {
    // The size is taken before the set is stored, so it is the index that push_back then gives it.
    const auto [entry, isNew] = numbers_.emplace(set, static_cast<int>(sets_.size()));
    if (isNew) sets_.push_back(set);
    return entry->second;
  }

  // Takes a copy, since the sets move as new ones are found.
  Dfa::State Expand(const PositionSet set) {  // NOLINT(performance-unnecessary-value-param)
    Dfa::State state;
    // Marks match no character, so they lead nowhere and just label the state.
    for (const int index : set) {
      const Position& position = positions_[index];
      if (position.mark == Position::Mark::PatternEnds) state.accepted.insert(position.pattern);
      if (position.mark == Position::Mark::ContextBegins) {
        state.contextsAhead.insert(position.pattern);
      }
    }
    for (int c = 0; c < kAlphabetSize; ++c) {
      const PositionSet next = Move(set, c);
      if (!next.empty()) state.moves[c] = NumberOf(next);
    }
    return state;
  }

  PositionSet Move(const PositionSet& set, int c) const {
    PositionSet next;
    for (const int index : set) {
      const Position& position = positions_[index];
      if (position.characters[c]) next.insert(position.followers.begin(), position.followers.end());
    }
    return next;
  }

  std::vector<Position> positions_;
  std::vector<PositionSet> sets_;
  std::map<PositionSet, int> numbers_;
};

}  // namespace

Dfa Dfa::Build(const Grammar& grammar) { return SubsetConstruction().Run(grammar); }

}  // namespace nuvel::tablegen
