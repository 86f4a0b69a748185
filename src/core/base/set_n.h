#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace nuvel {

class SetNIter;

// The bits of a set: bit b of word w is member 64 * w + b.
using SetNX = std::vector<uint64_t>;

// A set of non-negative numbers. Copies share their bits until one of them is changed.
class SetN {
 public:
  // The stored form has a 16-bit length, which holds the members below this.
  static constexpr int kStoredLimit = 524'272;
  // In memory a set also numbers the groups of the largest group list. Adding a number from this
  // one on, or a negative one, raises XError.
  static constexpr int kLimit = 1 << 24;

  SetN() = default;
  // Empty, with room for the numbers below `bitCount`.
  explicit SetN(int bitCount);
  static SetN Of(std::initializer_list<int> members);
  // The members are the bits of `words`; none may be kLimit or more.
  static SetN OfWords(SetNX words);

  bool Contains(int n) const {
    const size_t word = static_cast<unsigned>(n) / 64;
    return bits_ && word < bits_->size() && ((*bits_)[word] >> (n & 63) & 1);
  }
  // Whether any member lies in [first, last); when last <= first, whether first is one.
  bool ContainsAny(int first, int last) const;
  bool IsEmpty() const { return NextMember(0) < 0; }
  int Count() const;
  // The smallest member at or after n, or -1.
  int NextMember(int n) const;
  // The smallest number at or after n that is no member.
  int NextAbsent(int n) const;
  // The largest member, or -1.
  int LastMember() const;

  void Add(int n);
  void Remove(int n);
  void Put(int n, bool member) { member ? Add(n) : Remove(n); }
  // Puts every number of [first, last).
  void PutRange(int first, int last, bool member);
  void Clear() { bits_.reset(); }
  // The members become exactly 0 to n - 1.
  void Fill(int n);
  // Drops every member from n on.
  void Truncate(int n);
  // Every member from n on moves up by one.
  void InsertGap(int n);
  // Drops n; every member above it moves down by one.
  void RemoveAt(int n);

  bool operator==(const SetN& other) const;
  SetN& operator&=(const SetN& other);
  SetN& operator|=(const SetN& other);
  SetN& operator^=(const SetN& other);
  SetN& operator-=(const SetN& other);

  // The bytes of the stored form: 16-bit words up to the last that is not 0. Raises XError for a
  // set with a member from kStoredLimit on.
  size_t DataSize() const { return Data().size(); }
  std::string_view Data() const;
  // Empties the set and returns room for `bytes` bytes of a stored form.
  char* RawBuffer(size_t bytes);

  // For range-based loops, in ascending order. A loop sees the set as it was when it began.
  SetNIter begin() const;
  // The quick way through a large set: `visit(member)` in ascending order.
  template <typename Visit>
  void ForEachMember(Visit visit) const;
  std::default_sentinel_t end() const { return {}; }

 private:
  const SetNX& Words() const;
  SetNX& OwnWords(size_t atLeast = 0);

  std::shared_ptr<SetNX> bits_;
};

inline SetN operator&(SetN a, const SetN& b) { return a &= b; }
inline SetN operator|(SetN a, const SetN& b) { return a |= b; }
inline SetN operator^(SetN a, const SetN& b) { return a ^= b; }
inline SetN operator-(SetN a, const SetN& b) { return a -= b; }

// Walks the members of a set in ascending order; -1 at the end.
class SetNIter {
 public:
  explicit SetNIter(SetN set) : set_(std::move(set)) { Restart(0); }

  void Restart(int n) { current_ = set_.NextMember(n); }
  int operator*() const { return current_; }
  SetNIter& operator++() {
    if (current_ >= 0) Restart(current_ + 1);
    return *this;
  }
  int operator++(int) {
    const int member = current_;
    ++*this;
    return member;
  }
  bool operator==(std::default_sentinel_t) const { return current_ < 0; }

 private:
  SetN set_;
  int current_ = -1;
};

inline SetNIter SetN::begin() const { return SetNIter(*this); }

template <typename Visit>
void SetN::ForEachMember(Visit visit) const {
  const SetNX& words = Words();
  for (size_t word = 0; word < words.size(); ++word) {
    for (uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
      visit(static_cast<int>(word * 64 + std::countr_zero(bits)));
    }
  }
}

}  // namespace nuvel
