#pragma once

#include <map>
#include <vector>

#include "tools/tablegen/grammar.h"

namespace nuvel::tablegen {

// The LALR(1) automaton of a grammar's productions. It starts in state 0.
struct Lalr {
  struct State {
    std::map<int, int> shifts;      // From a token to the next state.
    std::map<int, int> gotos;       // From a nonterminal to the next state.
    std::map<int, int> reductions;  // From the look-ahead token to a rule.
  };

  // Raises on a conflict.
  static Lalr Build(const Grammar& grammar);

  // The accept rule, the error rule, and then the grammar's productions.
  std::vector<Production> rules;
  std::vector<State> states;
};

}  // namespace nuvel::tablegen
