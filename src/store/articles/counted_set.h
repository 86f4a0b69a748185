#pragma once

#include <string>
#include <string_view>

#include "core/base/set_n.h"
#include "core/documents/list_mapper.h"

namespace nuvel {

// A set of article indexes that knows its size.
class CountedSet {
 public:
  const SetN& Members() const { return members_; }
  int Count() const { return count_; }
  bool Contains(int index) const { return members_.Contains(index); }

  // True when the set changed.
  bool Add(int index) { return Put(index, true); }
  bool Remove(int index) { return Put(index, false); }
  bool Put(int index, bool member);
  // Returns the indexes that changed.
  SetN Change(const SetN& indexes, bool add);
  void Clear() { Assign({}); }
  void Remap(const ListMapper& mapper) { Assign(mapper.MapSet(members_)); }

  // Takes the stored form off the front of `bytes`, and drops the members from `limit` on.
  void Read(std::string_view& bytes, int limit);
  // Appends the stored form.
  void Write(std::string& bytes) const;

 private:
  void Assign(SetN members);

  SetN members_;
  int count_ = 0;
};

// One of three states for each index. `Value` numbers them 0, which needs no set, 1 and 2.
template <typename Value>
class TriSet {
 public:
  const SetN& First() const { return first_.Members(); }
  const SetN& Second() const { return second_.Members(); }
  bool HasFirstState() const { return first_.Count() > 0; }
  Value State(int index) const {
    return first_.Contains(index) ? kFirst : second_.Contains(index) ? kSecond : Value{};
  }

  void SetState(int index, Value state) {
    first_.Put(index, state == kFirst);
    second_.Put(index, state == kSecond);
  }
  // Returns the indexes that changed.
  SetN ChangeState(const SetN& indexes, Value state) {
    return first_.Change(indexes, state == kFirst) | second_.Change(indexes, state == kSecond);
  }
  void Clear() { *this = {}; }
  void Remap(const ListMapper& mapper) {
    first_.Remap(mapper);
    second_.Remap(mapper);
  }

  void Read(std::string_view& bytes, int limit) {
    first_.Read(bytes, limit);
    second_.Read(bytes, limit);
    second_.Change(First(), false);
  }
  void Write(std::string& bytes) const {
    first_.Write(bytes);
    second_.Write(bytes);
  }

 private:
  static constexpr Value kFirst{1};
  static constexpr Value kSecond{2};

  CountedSet first_;
  CountedSet second_;
};

}  // namespace nuvel
