/*
 * Parses a pattern by recursive descent and adds one position for each character it has to match.
 * A fragment knows the positions where it can begin and end, and putting fragments together links
 * the ends of one to the beginnings of the next as followers. All patterns share one vector of
 * positions, so the indexes hold across patterns. Marks are positions without characters, placed
 * where a pattern ends or its context begins.
 */
#include "tools/tablegen/positions.h"

#include <stdexcept>
#include <string_view>

namespace nuvel::tablegen {
namespace {

// A part of a pattern. As it is made, it matches the empty text.
struct Fragment {
  PositionSet first;
  PositionSet last;
  bool nullable = true;
};

void Unite(PositionSet& into, const PositionSet& more) { into.insert(more.begin(), more.end()); }

class PatternParser {
 public:
  PatternParser(const std::string& text, int pattern, std::vector<Position>& positions)
      : text_(text), pattern_(pattern), positions_(positions) {}

  PatternEntry Parse() {
    const bool needsLineStart = Accept('^');
    Fragment whole = Alternatives();
    // This checks the part before a "/" only, so the context behind it may be empty.
    if (whole.nullable) Fail("matches the empty text");
    if (Accept('/')) {
      // The mark is linked behind the leading part but not joined to it. Its last positions
      // therefore stay the same, and Join links the context behind them too.
      Link(whole.last, Add({}, Position::Mark::ContextBegins).first);
      whole = Join(whole, Alternatives());
    }
    // Parsing stops early at a stray ")" or a second "/".
    if (at_ < text_.size()) Fail("has something left over");
    Link(whole.last, Add({}, Position::Mark::PatternEnds).first);
    return {whole.first, needsLineStart};
  }

 private:
  Fragment Alternatives() {
    Fragment result = Sequence();
    while (Accept('|')) {
      const Fragment other = Sequence();
      Unite(result.first, other.first);
      Unite(result.last, other.last);
      result.nullable |= other.nullable;
    }
    return result;
  }

  // An empty sequence is allowed and matches the empty text, so ("a" | ) means the same as "a"?.
  Fragment Sequence() {
    Fragment result;
    while (!AtEndOfSequence()) result = Join(result, Repetition());
    return result;
  }

  Fragment Repetition() {
    Fragment item = Item();
    const bool star = Accept('*');
    // Repeating means that the ends are followed by the beginnings again: in "ab"+ the b gets the
    // a as a follower.
    if (star || Accept('+')) Link(item.last, item.first);
    if (star || Accept('?')) item.nullable = true;
    return item;
  }

  Fragment Item() {
    if (Accept('"')) return Quoted();
    if (Accept('[')) return Add(Class());
    if (Accept('.')) return Add(CharSet().set().reset('\n'));
    if (Accept('(')) return Group();
    // The backslash is only looked at here, since Character takes it itself.
    if (Next() != '\\') Fail("has a character outside quotes");
    return Add(CharSet().set(Character()));
  }

  Fragment Group() {
    Fragment group = Alternatives();
    if (!Accept(')')) Fail("lacks a )");
    return group;
  }

  Fragment Quoted() {
    Fragment result;
    while (!AcceptHere('"')) result = Join(result, Add(CharSet().set(Character())));
    return result;
  }

  // A "^" negates only in first place, and a "-" makes a range only behind a character, so [-a]
  // holds both of its characters. Blanks count here, and a negated class can match a line break,
  // unlike the dot.
  CharSet Class() {
    const bool negated = AcceptHere('^');
    CharSet members;
    while (!AcceptHere(']')) {
      const int low = Character();
      const int high = AcceptHere('-') ? Character() : low;
      for (int c = low; c <= high; ++c) members.set(c);
    }
    return negated ? ~members : members;
  }

  int Character() {
    if (!AcceptHere('\\')) return Take();
    switch (const char c = Take()) {
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'x':
        // Takes exactly two digits, and the braces ensure their order: \x41 gives 65.
        return std::stoi(std::string{Take(), Take()}, nullptr, 16);
      default:
        return c;
    }
  }

  Fragment Add(const CharSet& characters, Position::Mark mark = Position::Mark::None) {
    const int position = static_cast<int>(positions_.size());
    positions_.push_back({characters, {}, mark, pattern_});
    return {{position}, {position}, false};
  }

  Fragment Join(const Fragment& left, const Fragment& right) {
    Link(left.last, right.first);
    Fragment result{left.first, right.last, left.nullable && right.nullable};
    // What can be empty lets its neighbour through: "a"? "b" can begin with either character.
    if (left.nullable) Unite(result.first, right.first);
    if (right.nullable) Unite(result.last, left.last);
    return result;
  }

  void Link(const PositionSet& from, const PositionSet& to) {
    for (const int position : from) Unite(positions_[position].followers, to);
  }

  bool AtEndOfSequence() {
    SkipBlanks();
    return at_ == text_.size() || std::string_view("|)/").find(Next()) != std::string_view::npos;
  }

  // At the end this reads the string's closing null, which equals no character asked for, so the
  // Accept methods just return false there.
  char Next() const { return text_[at_]; }

  char Take() {
    if (at_ == text_.size()) Fail("ends too early");
    return text_[at_++];
  }

  void SkipBlanks() {
    while (Next() == ' ') ++at_;
  }

  // Take returns the accepted character, which counts as true because none of the callers asks for
  // a null.
  bool AcceptHere(char c) { return Next() == c && Take(); }

  bool Accept(char c) {
    SkipBlanks();
    return AcceptHere(c);
  }

  [[noreturn]] void Fail(const std::string& complaint) const {
    throw std::runtime_error("the pattern " + text_ + " " + complaint);
  }

  const std::string& text_;
  size_t at_ = 0;
  int pattern_;
  std::vector<Position>& positions_;
};

}  // namespace

PatternEntry AddPositions(const std::string& text, int pattern, std::vector<Position>& positions) {
  return PatternParser(text, pattern, positions).Parse();
}

}  // namespace nuvel::tablegen
