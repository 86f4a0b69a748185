#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace nuvel::tablegen {

struct Pattern {
  std::vector<int> conditions;  // Indexes into Grammar::conditions.
  std::string text;
  int token;
  int nextCondition;
};

// Tokens are symbols by their codes. The names that productions define follow from here on.
inline constexpr int kFirstNonterminal = 1000;

struct Production {
  int name;
  std::vector<int> symbols;
  int action;  // 0 for none, else one more than its index in Grammar::actions.
  std::string text;
};

// The content of a grammar file; README.md describes it.
struct Grammar {
  // Whatever is wrong with a grammar raises std::runtime_error, here and in the later steps.
  static Grammar Read(std::istream& in);

  std::vector<std::string> tokens;
  std::vector<std::string> conditions;
  std::vector<std::string> nonterminals;
  std::vector<std::string> actions;
  std::vector<Pattern> patterns;
  std::vector<Production> productions;
  std::map<std::string, std::string> failures;
};

}  // namespace nuvel::tablegen
