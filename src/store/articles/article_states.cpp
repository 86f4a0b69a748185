/*
 * Turns the state sets of a group into bytes and back, and carries them over to new indexes. All
 * three go through ForEachSet, whose order is the stored layout: each Read takes its part off the
 * front of the bytes, so another order would load them into the wrong sets.
 */
#include "store/articles/article_states.h"

namespace nuvel {
namespace {

// In the order of the file.
template <typename States, typename Visit>
void ForEachSet(States& states, Visit visit) {
  visit(states.unread);
  visit(states.marked);
  visit(states.watch);
  visit(states.keep);
  visit(states.markedBinary);
}

}  // namespace

ArticleStates ArticleStates::Decode(std::string_view bytes, int articleCount) {
  ArticleStates states;
  ForEachSet(states, [&](auto& set) { set.Read(bytes, articleCount); });
  return states;
}

std::string ArticleStates::Encode() const {
  std::string bytes;
  ForEachSet(*this, [&](const auto& set) { set.Write(bytes); });
  return bytes;
}

void ArticleStates::Remap(const ListMapper& mapper) {
  ForEachSet(*this, [&](auto& set) { set.Remap(mapper); });
}

}  // namespace nuvel
