#pragma once

#include <string>
#include <string_view>

#include "store/articles/article_item.h"
#include "store/articles/counted_set.h"

namespace nuvel {

// What the user has done with the articles of one group: the sets behind its index records.
struct ArticleStates {
  // No stored form is longer.
  static constexpr size_t kMaxSize = 7 * (2 + size_t{0xFFFF});

  // The sets that the bytes lack are empty.
  static ArticleStates Decode(std::string_view bytes, int articleCount);
  std::string Encode() const;
  void Remap(const ListMapper& mapper);

  const SetN& Watched() const { return watch.First(); }
  const SetN& Ignored() const { return watch.Second(); }
  const SetN& Kept() const { return keep.First(); }
  const SetN& ToBePurged() const { return keep.Second(); }
  // For retrieval or as a binary.
  SetN AllMarked() const { return marked.Members() | markedBinary.Members(); }
  bool AnyMarked(int first, int end) const {
    return marked.Members().ContainsAny(first, end) ||
           markedBinary.Members().ContainsAny(first, end);
  }
  bool HasMarked() const { return marked.Count() + markedBinary.Count() > 0; }
  // Those of ignored threads do not count.
  int UnreadCount() const { return unread.Count() - (Ignored() & unread.Members()).Count(); }

  CountedSet unread;
  CountedSet marked;
  TriSet<WatchState> watch;
  TriSet<KeepState> keep;
  CountedSet markedBinary;
};

}  // namespace nuvel
