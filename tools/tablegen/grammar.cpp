/*
 * Reads a grammar line by line and turns its names into numbers as they are met. Reader remembers
 * the section between lines, and Rule cuts a pattern or production from its result. Tokens and
 * conditions must be declared before the lines that use them, whereas a nonterminal may be used
 * before its productions, so a check for undefined ones has to wait until the input ends.
 */
#include "tools/tablegen/grammar.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "core/grammar/tables.h"

namespace nuvel::tablegen {
namespace {

using Words = std::vector<std::string>;

Words Split(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

bool Contains(const Words& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

int IndexOf(const Words& names, const std::string& name) {
  if (!Contains(names, name)) throw std::runtime_error(name + " is not declared");
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The lists only grow at the end, so a number once given stays valid.
int Intern(Words& names, const std::string& name) {
  if (!Contains(names, name)) names.push_back(name);
  return IndexOf(names, name);
}

// A line, cut at its last arrow.
struct Rule {
  explicit Rule(const std::string& line) {
    const std::string arrow = " -> ";
    // Taking the last arrow lets a pattern contain one: from "x -> y" -> skip the left side keeps
    // the quoted text whole. Without an arrow the whole line is the left side, and the right side
    // stays empty.
    const size_t at = line.rfind(arrow);
    left = line.substr(0, at);
    left.erase(0, left.find_first_not_of(' '));
    if (at != std::string::npos) right = Split(line.substr(at + arrow.size()));
  }

  std::string left;
  Words right;
};

class Reader {
 public:
  explicit Reader(Grammar& grammar) : grammar_(grammar) {}

  void ReadLine(const std::string& line) {
    const Words words = Split(line);
    // A comment may be indented, but a section head must begin in the first column.
    if (words.empty() || words[0].starts_with('#')) return;
    if (line.starts_with('%')) {
      section_ = words[0];
    } else if (section_ == "%tokens") {
      grammar_.tokens.insert(grammar_.tokens.end(), words.begin(), words.end());
    } else if (section_ == "%conditions") {
      grammar_.conditions.insert(grammar_.conditions.end(), words.begin(), words.end());
    } else if (section_ == "%patterns") {
      ReadPattern(Rule(line));
    } else if (section_ == "%productions") {
      ReadProduction(Rule(line));
    } else if (section_ == "%failures" && words.size() == 2) {
      grammar_.failures[words[0]] = words[1];
    } else {
      // An unknown section is noticed here, at its first line of content, and so is a failure line
      // that has not exactly two words.
      throw std::runtime_error("this line belongs to no section");
    }
  }

  void CheckEveryNameIsDefined() const {
    for (const std::string& name : grammar_.nonterminals) {
      if (!Contains(defined_, name)) throw std::runtime_error(name + " is not defined");
    }
  }

 private:
  // Works on its own copy of the rule, because TakeConditions cuts the conditions off the left
  // side. That must happen before the left side is stored as the pattern's text.
  void ReadPattern(Rule rule) {
    const bool switches = rule.right.size() == 3 && rule.right[1] == "then";
    if (rule.right.size() != 1 && !switches) throw std::runtime_error("a pattern needs one result");
    const std::vector<int> conditions = TakeConditions(rule.left);
    const int next = switches ? ConditionCode(IndexOf(grammar_.conditions, rule.right[2]))
                              : PatternResult::kSameCondition;
    grammar_.patterns.push_back({conditions, rule.left, Result(rule.right[0]), next});
  }

  std::vector<int> TakeConditions(std::string& pattern) {
    // The first pattern settles this default. A pattern without a prefix belongs to the conditions
    // known by now, so with three of them it gets 0, 1 and 2.
    if (grammar_.conditions.empty()) grammar_.conditions = {"Initial"};
    std::vector<int> conditions;
    if (!pattern.starts_with('<')) {
      conditions.resize(grammar_.conditions.size());
      std::iota(conditions.begin(), conditions.end(), 0);
      return conditions;
    }
    const size_t end = pattern.find('>');
    // In <A B>"x" the bracket closes at 4, so the three characters from 1 on are split into A and
    // B.
    for (const std::string& name : Split(pattern.substr(1, end - 1))) {
      conditions.push_back(IndexOf(grammar_.conditions, name));
    }
    pattern.erase(0, end + 1);
    return conditions;
  }

  int Result(const std::string& word) const {
    if (word == "skip") return PatternResult::kSkip;
    if (word == "itself") return PatternResult::kItself;
    return kFirstNamedToken + IndexOf(grammar_.tokens, word);
  }

  void ReadProduction(const Rule& rule) {
    Words words = Split(rule.left);
    // From "list : list item" the name is remembered and dropped here, and the colon below. A line
    // with "|" goes on with the name remembered last. Both forms need a word behind the sign,
    // which is what %empty is for.
    if (words.size() > 2 && words[1] == ":") {
      defined_.push_back(words[0]);
      words.erase(words.begin());
    } else if (words.size() < 2 || words[0] != "|" || defined_.empty()) {
      throw std::runtime_error("a production starts with \"name :\" or \"|\"");
    }
    words.erase(words.begin());
    Production production{Nonterminal(defined_.back()), {}, 0, defined_.back() + " :"};
    for (const std::string& word : words) {
      // %empty adds no symbol, but it stays in the text that conflict messages quote.
      if (word != "%empty") production.symbols.push_back(Symbol(word));
      production.text += " " + word;
    }
    if (!rule.right.empty()) production.action = 1 + Intern(grammar_.actions, rule.right[0]);
    grammar_.productions.push_back(production);
  }

  int Symbol(const std::string& word) {
    // A quoted character is its own token code, "+" being 43. The mask keeps codes above 127 from
    // turning negative where char is signed.
    if (word.size() == 3 && word[0] == '"' && word[2] == '"') return word[1] & 0xFF;
    if (word == "error") return kErrorToken;
    // A misspelled token passes as a nonterminal here and is reported only by
    // CheckEveryNameIsDefined.
    return Contains(grammar_.tokens, word) ? Result(word) : Nonterminal(word);
  }

  int Nonterminal(const std::string& name) {
    return kFirstNonterminal + Intern(grammar_.nonterminals, name);
  }

  Grammar& grammar_;
  std::string section_;
  Words defined_;
};

}  // namespace

Grammar Grammar::Read(std::istream& in) {
  Grammar grammar;
  Reader reader(grammar);
  int lineNumber = 1;
  for (std::string line; std::getline(in, line); ++lineNumber) {
    try {
      reader.ReadLine(line);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
    }
  }
  // What is raised from here on concerns the whole grammar, so it carries no line number.
  if (grammar.patterns.empty()) throw std::runtime_error("there are no patterns");
  reader.CheckEveryNameIsDefined();
  return grammar;
}

}  // namespace nuvel::tablegen
