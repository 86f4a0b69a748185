/*
 * Builds the parser's states from item sets and reports conflicts as errors. First sets come
 * first, since every closure reads them. Then states are expanded while any of them waits in
 * pending_, and StateOf puts a state there whenever its look-aheads grow. Reductions are entered
 * last, because until then a merge could still add look-ahead tokens.
 */
#include "tools/tablegen/lalr.h"

#include <compare>
#include <set>
#include <stdexcept>

#include "core/grammar/tables.h"

namespace nuvel::tablegen {
namespace {

constexpr int kNoSymbol = -1;

using Tokens = std::set<int>;

// The dot counts the symbols already read: at 1 in a rule of two symbols, the second is still to
// come. The ordering lets items serve as keys.
struct Item {
  int rule;
  size_t dot;

  auto operator<=>(const Item&) const = default;
};

// Each item with the tokens that may follow its rule.
using ItemSet = std::map<Item, Tokens>;

bool IsToken(int symbol) { return symbol < kFirstNonterminal; }

// True when that added any.
bool Unite(Tokens& into, const Tokens& more) {
  const size_t before = into.size();
  into.insert(more.begin(), more.end());
  return into.size() > before;
}

// Builds LR(1) item sets and merges those with equal cores as they appear. A state whose
// look-aheads grow by a merge is expanded again, until nothing changes.
class Construction {
 public:
  explicit Construction(Lalr& lalr) : rules_(lalr.rules), states_(lalr.states) {}

  void Run() {
    FindFirstSets();
    // The first call of StateOf gives number 0, which makes this the start state.
    StateOf({{Item{ParserTables::kAcceptRule, 0}, {kEndToken}}});
    while (!pending_.empty()) Expand(pending_.extract(pending_.begin()).value());
    for (size_t state = 0; state < states_.size(); ++state) AddReductions(state);
  }

 private:
  // kNoSymbol in a first set says that the nonterminal can be empty.
  void FindFirstSets() {
    // Repeats until a whole pass adds nothing, since a rule can depend on first sets that later
    // rules fill. The sets only grow, so this ends.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t rule = 0; rule < rules_.size(); ++rule) {
        // Passing kNoSymbol as what follows brings it back just when all symbols of the rule can
        // be empty.
        const Tokens first = FirstOfRest({static_cast<int>(rule), 0}, {kNoSymbol});
        grew |= Unite(firstSets_[rules_[rule].name], first);
      }
    }
  }

  // The tokens that can begin what stands behind the dot, followed by one of `following`.
  Tokens FirstOfRest(Item item, const Tokens& following) {
    const int symbol = SymbolAt(item);
    if (symbol == kNoSymbol) return following;
    if (IsToken(symbol)) return {symbol};
    Tokens first = firstSets_[symbol];
    // If the symbol can be empty, what stands behind it can come first as well. For an optional
    // "," before ";" the result holds both.
    if (first.erase(kNoSymbol) > 0) Unite(first, FirstOfRest({item.rule, item.dot + 1}, following));
    return first;
  }

  int SymbolAt(Item item) const {
    const std::vector<int>& symbols = rules_[item.rule].symbols;
    return item.dot < symbols.size() ? symbols[item.dot] : kNoSymbol;
  }

  ItemSet Closure(const ItemSet& kernel) {
    ItemSet items = kernel;
    for (const auto& [item, following] : kernel) Predict(item, following, items);
    return items;
  }

  void Predict(Item item, const Tokens& following, ItemSet& items) {
    const int symbol = SymbolAt(item);
    // This also returns behind the last symbol, as kNoSymbol is negative and so below
    // kFirstNonterminal.
    if (IsToken(symbol)) return;
    const Tokens next = FirstOfRest({item.rule, item.dot + 1}, following);
    for (size_t rule = 0; rule < rules_.size(); ++rule) {
      const Item predicted{static_cast<int>(rule), 0};
      // Going on only when tokens were added is what ends the recursion for a rule that begins
      // with its own nonterminal.
      if (rules_[rule].name == symbol && Unite(items[predicted], next)) {
        Predict(predicted, next, items);
      }
    }
  }

  void Expand(int state) {
    // Items that step over the same symbol form one kernel together, so they are all gathered
    // before StateOf is asked.
    std::map<int, ItemSet> successors;
    for (const auto& [item, following] : Closure(kernels_[state])) {
      const int symbol = SymbolAt(item);
      if (symbol != kNoSymbol) successors[symbol][{item.rule, item.dot + 1}] = following;
    }
    for (const auto& [symbol, kernel] : successors) {
      // StateOf may resize states_, so it must finish before a reference into that vector is
      // taken. A repeated expansion finds the same targets, because they depend on the cores
      // alone.
      const int target = StateOf(kernel);
      (IsToken(symbol) ? states_[state].shifts : states_[state].gotos)[symbol] = target;
    }
  }

  int StateOf(const ItemSet& kernel) {
    std::set<Item> core;
    for (const auto& entry : kernel) core.insert(entry.first);
    // A known core keeps its number, and a new one gets the next. Kernels that differ just in
    // their look-aheads, say ")" and the end, thus become one state that has both.
    const int state = numbers_.emplace(core, static_cast<int>(numbers_.size())).first->second;
    kernels_.resize(numbers_.size());
    states_.resize(numbers_.size());
    for (const auto& [item, following] : kernel) {
      if (Unite(kernels_[state][item], following)) pending_.insert(state);
    }
    return state;
  }

  void AddReductions(size_t state) {
    // The closure is needed here, not just the kernel: the items of empty rules appear nowhere
    // else.
    for (const auto& [item, following] : Closure(kernels_[state])) {
      if (SymbolAt(item) != kNoSymbol) continue;
      for (const int token : following) AddReduction(states_[state], token, item.rule);
    }
  }

  void AddReduction(Lalr::State& state, int token, int rule) const {
    if (state.shifts.contains(token)) {
      throw std::runtime_error("shift/reduce conflict at the end of " + rules_[rule].text);
    }
    // Complete items of one state belong to different rules, so a token that is already taken
    // means that two rules compete for it.
    const auto [other, isNew] = state.reductions.emplace(token, rule);
    if (isNew) return;
    throw std::runtime_error("reduce/reduce conflict between " + rules_[other->second].text +
                             " and " + rules_[rule].text);
  }

  const std::vector<Production>& rules_;
  std::vector<Lalr::State>& states_;
  std::map<int, Tokens> firstSets_;
  std::vector<ItemSet> kernels_;
  std::map<std::set<Item>, int> numbers_;
  std::set<int> pending_;
};

}  // namespace

Lalr Lalr::Build(const Grammar& grammar) {
  const int goal = grammar.productions.front().name;
  Lalr lalr;
  // These two must stand where ParserTables::kAcceptRule and kErrorRule point. No nonterminal has
  // kNoSymbol as its number, so neither rule is ever predicted.
  lalr.rules = {{kNoSymbol, {goal}, 0, "the goal"}, {kNoSymbol, {}, 0, "an error"}};
  lalr.rules.insert(lalr.rules.end(), grammar.productions.begin(), grammar.productions.end());
  Construction(lalr).Run();
  return lalr;
}

}  // namespace nuvel::tablegen
