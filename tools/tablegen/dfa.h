#pragma once

#include <map>
#include <set>
#include <vector>

#include "tools/tablegen/grammar.h"

namespace nuvel::tablegen {

// The deterministic automaton of a grammar's patterns.
struct Dfa {
  struct State {
    std::map<int, int> moves;     // From a character to the next state.
    std::set<int> accepted;       // The patterns that end here.
    std::set<int> contextsAhead;  // The patterns whose leading part ends here.
  };

  static Dfa Build(const Grammar& grammar);

  // Two for each condition: inside a line, and at its start.
  std::vector<int> starts;
  std::vector<State> states;
};

}  // namespace nuvel::tablegen
