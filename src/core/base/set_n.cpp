/*
 * Keeps a set of numbers as a vector of 64-bit words that copies share. Changes get their words
 * from OwnWords, which first gives the set a vector of its own; reads go through Words, which
 * stands in an empty vector for a set without one. Trailing zero words may remain after removals,
 * so code here must not take the vector's size for the largest member. Searches rest on FindBit,
 * and the set operators on Combine.
 */
#include "core/base/set_n.h"

#include <algorithm>
#include <bit>

#include "core/base/format.h"
#include "core/base/xerror.h"

namespace nuvel {
namespace {

constexpr int kWordBits = 64;
constexpr uint64_t kAllBits = ~uint64_t{0};
constexpr uint32_t kNumberOutOfRange = 0x30120001;

size_t WordOf(int n) { return static_cast<size_t>(n) / kWordBits; }
uint64_t Bit(int n) { return uint64_t{1} << (n % kWordBits); }
uint64_t BitsBelow(int n) { return Bit(n) - 1; }
int FirstOfWord(size_t word) { return static_cast<int>(word) * kWordBits; }

void RequireBelow(int limit, int n) {
  if (n >= 0 && n < limit) return;
  throw XError(kNumberOutOfRange, kInternalError,
               FormatString("The number %ld is beyond what a set can hold.", n));
}

// The first number of [first, last) whose bit, flipped by `flip`, is set; or else `last`.
int FindBit(const SetNX& words, int first, int last, uint64_t flip) {
  // In the first word the bits below `first` are masked off; later words are searched whole.
  uint64_t mask = ~BitsBelow(first);
  for (size_t word = WordOf(first); word < words.size() && FirstOfWord(word) < last; ++word) {
    if (const uint64_t bits = (words[word] ^ flip) & mask) {
      // The last word may hold a hit beyond the range, hence the min.
      return std::min(last, FirstOfWord(word) + std::countr_zero(bits));
    }
    mask = kAllBits;
  }
  return last;
}

template <typename Operation>
void Combine(SetNX& words, const SetNX& other, Operation operation) {
  for (size_t word = 0; word < words.size(); ++word) {
    words[word] = operation(words[word], word < other.size() ? other[word] : 0);
  }
}

}  // namespace

SetN::SetN(int bitCount) {
  // 64 numbers need one word, 65 need two.
  if (bitCount > 0) OwnWords(WordOf(std::min(bitCount, kLimit) - 1) + 1);
}

SetN SetN::Of(std::initializer_list<int> members) {
  SetN set;
  for (const int member : members) set.Add(member);
  return set;
}

SetN SetN::OfWords(SetNX words) {
  while (!words.empty() && words.back() == 0) words.pop_back();
  SetN set;
  if (words.empty()) return set;
  // The last word is not 0 here, so a vector of more than kLimit / 64 words has a member out of
  // range.
  RequireBelow(kLimit, FirstOfWord(words.size()) - 1);
  set.bits_ = std::make_shared<SetNX>(std::move(words));
  return set;
}

const SetNX& SetN::Words() const {
  static const SetNX kNone;
  return bits_ ? *bits_ : kNone;
}

SetNX& SetN::OwnWords(size_t atLeast) {
  // The use count is 0 for a set without words and above 1 for a shared one; both get a new
  // vector.
  if (bits_.use_count() != 1) bits_ = std::make_shared<SetNX>(Words());
  if (bits_->size() < atLeast) bits_->resize(atLeast);
  return *bits_;
}

bool SetN::ContainsAny(int first, int last) const {
  if (last <= first) return Contains(first);
  return FindBit(Words(), std::max(first, 0), last, 0) < last;
}

int SetN::Count() const {
  int count = 0;
  for (const uint64_t word : Words()) count += std::popcount(word);
  return count;
}

int SetN::NextMember(int n) const {
  const int member = FindBit(Words(), std::max(n, 0), kLimit, 0);
  return member < kLimit ? member : -1;
}

int SetN::NextAbsent(int n) const {
  // When all stored numbers from n on are members, the answer is the first number past the words.
  return Contains(n) ? FindBit(Words(), n, FirstOfWord(Words().size()), kAllBits) : n;
}

int SetN::LastMember() const {
  const SetNX& words = Words();
  for (size_t end = words.size(); end > 0; --end) {
    if (words[end - 1]) return FirstOfWord(end) - 1 - std::countl_zero(words[end - 1]);
  }
  return -1;
}

void SetN::Add(int n) {
  RequireBelow(kLimit, n);
  OwnWords(WordOf(n) + 1)[WordOf(n)] |= Bit(n);
}

void SetN::Remove(int n) {
  if (Contains(n)) OwnWords()[WordOf(n)] &= ~Bit(n);
}

void SetN::PutRange(int first, int last, bool member) {
  first = std::max(first, 0);
  // Nothing is stored past the words, so a removal need not grow them, and Truncate can pass
  // kLimit.
  if (!member) last = std::min(last, FirstOfWord(Words().size()));
  if (first >= last) return;
  RequireBelow(kLimit, last - 1);
  SetNX& words = OwnWords(WordOf(last - 1) + 1);
  for (size_t word = WordOf(first); word <= WordOf(last - 1); ++word) {
    uint64_t mask = word == WordOf(first) ? ~BitsBelow(first) : kAllBits;
    // For [60, 70) word 0 gets bits 60 to 63 and word 1 bits 0 to 5. A `last` on a word boundary
    // needs no cut, as its word is not visited.
    if (word == WordOf(last)) mask &= BitsBelow(last);
    words[word] = member ? words[word] | mask : words[word] & ~mask;
  }
}

void SetN::Fill(int n) {
  Clear();
  PutRange(0, n, true);
}

void SetN::Truncate(int n) { PutRange(n, kLimit, false); }

void SetN::InsertGap(int n) {
  const int last = LastMember();
  if (n < 0 || n > last) return;
  RequireBelow(kLimit, last + 1);
  SetNX& words = OwnWords(WordOf(last + 1) + 1);
  // From the top down, so that each word takes the top bit of its lower neighbour before that one
  // shifts.
  for (size_t word = words.size() - 1; word > WordOf(n); --word) {
    words[word] = words[word] << 1 | words[word - 1] >> (kWordBits - 1);
  }
  uint64_t& split = words[WordOf(n)];
  // Bits below n stay and the rest move up, leaving n absent: a gap at 2 turns {1, 3} into {1, 4}.
  split = (split & BitsBelow(n)) | (split & ~BitsBelow(n)) << 1;
}

void SetN::RemoveAt(int n) {
  if (n < 0 || n > LastMember()) return;
  SetNX& words = OwnWords();
  uint64_t& split = words[WordOf(n)];
  // Removing 2 from {1, 2, 4} keeps 1, drops 2 and moves 4 down, which gives {1, 3}.
  split = (split & BitsBelow(n)) | (split >> 1 & ~BitsBelow(n));
  for (size_t word = WordOf(n) + 1; word < words.size(); ++word) {
    // The lowest bit of each word moves into the top bit that the shift below has just emptied.
    words[word - 1] |= words[word] << (kWordBits - 1);
    words[word] >>= 1;
  }
}

bool SetN::operator==(const SetN& other) const {
  // The difference is tested instead of the vectors, since equal sets may have different numbers
  // of trailing zero words.
  return bits_ == other.bits_ || (*this ^ other).IsEmpty();
}

SetN& SetN::operator&=(const SetN& other) {
  SetNX& words = OwnWords();
  Combine(words, other.Words(), [](uint64_t a, uint64_t b) { return a & b; });
  return *this;
}

SetN& SetN::operator|=(const SetN& other) {
  // Combine walks only this set's words, so they must first reach as far as the other's.
  SetNX& words = OwnWords(other.Words().size());
  Combine(words, other.Words(), [](uint64_t a, uint64_t b) { return a | b; });
  return *this;
}

SetN& SetN::operator^=(const SetN& other) {
  SetNX& words = OwnWords(other.Words().size());
  Combine(words, other.Words(), [](uint64_t a, uint64_t b) { return a ^ b; });
  return *this;
}

SetN& SetN::operator-=(const SetN& other) {
  SetNX& words = OwnWords();
  Combine(words, other.Words(), [](uint64_t a, uint64_t b) { return a & ~b; });
  return *this;
}

std::string_view SetN::Data() const {
  static_assert(std::endian::native == std::endian::little, "the words are their own stored form");
  const int last = LastMember();
  if (last < 0) return {};
  RequireBelow(kStoredLimit, last);
  // A last member of 16 needs two 16-bit words, so 4 bytes. The view points into the set's own
  // words; use it before the set changes.
  return {reinterpret_cast<const char*>(Words().data()), (last / 16 + 1) * sizeof(uint16_t)};
}

char* SetN::RawBuffer(size_t bytes) {
  Clear();
  // The size is rounded up to whole words: 10 bytes get two. They start as 0, so bytes the caller
  // leaves unwritten add no members.
  return reinterpret_cast<char*>(OwnWords(bytes / sizeof(uint64_t) + 1).data());
}

}  // namespace nuvel
