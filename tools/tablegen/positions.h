#pragma once

#include <bitset>
#include <set>
#include <string>
#include <vector>

namespace nuvel::tablegen {

inline constexpr int kAlphabetSize = 256;

using CharSet = std::bitset<kAlphabetSize>;
using PositionSet = std::set<int>;

// A place in a pattern where one character is matched; or a mark, which matches none. A state of
// the automaton is the set of the positions that may come next.
struct Position {
  enum class Mark { None, ContextBegins, PatternEnds };

  CharSet characters;
  PositionSet followers;
  Mark mark = Mark::None;
  int pattern = 0;
};

struct PatternEntry {
  PositionSet first;
  bool needsLineStart = false;
};

// Appends the positions of the pattern with this text and number.
PatternEntry AddPositions(const std::string& text, int pattern, std::vector<Position>& positions);

}  // namespace nuvel::tablegen
