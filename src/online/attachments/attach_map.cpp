/*
 * Gathers the articles that hold the sections of multi-part files, starting from a selection. The
 * constructor does the whole search: selected subjects open the sets, then the rest of the list is
 * searched outward for sections that belong to those sets. Count and Files read the result
 * afterwards. The counter completeSets_ lets the search stop once no set lacks a section.
 */
#include "online/attachments/attach_map.h"

#include <algorithm>
#include <limits>

namespace nuvel {

void AttachSet::Record(int section, int article, const ArticleItem& item) {
  // Refusing numbers outside 1 to the count is what lets IsComplete compare sizes alone.
  if (section < 1 || section > sectionCount_) return;
  articles_[section] = std::max(articles_[section], article);
  needsFetch_ |= item.bodyState != BodyState::Stored;
  // Keeps the lowest saved index. IsSaved is asked first because the initial -1 is below every
  // index.
  if (item.saved && (!IsSaved() || article < firstSaved_)) firstSaved_ = article;
}

int AttachSet::Position() const {
  return articles_.contains(1) ? articles_.at(1) : std::numeric_limits<int>::max();
}

FileSections AttachSet::Sections() const {
  FileSections file = {{}, firstSaved_};
  for (const auto& [section, article] : articles_) file.articles.push_back(article);
  return file;
}

AttachMap::AttachMap(const ArticleList& list, const SetN& selection, bool savedOnly)
    : list_(list), savedOnly_(savedOnly) {
  for (const int article : selection) ParseSubject(article, Pass::Selection);
  SearchAround(selection);
}

// Sections are posted together, so the nearest match is the likeliest to belong.
void AttachMap::SearchAround(const SetN& selection) {
  const int first = selection.NextMember(0);
  const int count = list_.Count();
  // Starting from 10, the order is 10, 9, 11, 8. Without sets AllComplete holds at once and
  // nothing is searched.
  for (int up = first, down = first - 1; (up < count || down >= 0) && !AllComplete();
       ++up, --down) {
    if (up < count && !selection.Contains(up)) ParseSubject(up, Pass::Search);
    if (down >= 0 && !AllComplete()) ParseSubject(down, Pass::Search);
  }
}

void AttachMap::ParseSubject(int article, Pass pass) {
  const ArticleItem item = list_.GetItem(article);
  if (item.bodyState == BodyState::Unavailable || item.bodyState == BodyState::NoArticle) return;
  if (savedOnly_ && !item.saved) return;
  const PartMarker marker = markers_.Read(item.subject);
  // The first subject with a key fixes the section count. The search pass adds no sets, so the
  // selection must be parsed first.
  if (pass == Pass::Selection) sets_.try_emplace(marker.key, marker.sectionCount);
  const auto found = sets_.find(marker.key);
  if (found == sets_.end()) return;

  AttachSet& set = found->second;
  // Read before Record, so that a set is counted once, on the step that completes it.
  const bool wasComplete = set.IsComplete();
  if (pass == Pass::Selection || !wasComplete) set.Record(marker.section, article, item);
  if (!wasComplete && set.IsComplete()) ++completeSets_;
}

AttachMap::Tally AttachMap::Count() const {
  Tally tally;
  for (const auto& [key, set] : sets_) {
    ++tally.files;
    if (set.IsSaved() || set.IsComplete()) ++tally.usable;
    if (set.IsSaved()) continue;
    tally.totalSections += set.SectionCount();
    tally.foundSections += set.Found();
    tally.needsFetch |= set.IsComplete() && set.NeedsFetch();
  }
  return tally;
}

std::vector<FileSections> AttachMap::Files(bool (AttachSet::*wanted)() const) const {
  // A multimap, because files without a first section all share the same position and a map would
  // keep just one of them.
  std::multimap<int, const AttachSet*> byPosition;
  for (const auto& [key, set] : sets_) {
    if ((set.*wanted)()) byPosition.emplace(set.Position(), &set);
  }
  std::vector<FileSections> files;
  for (const auto& [position, set] : byPosition) files.push_back(set->Sections());
  return files;
}

}  // namespace nuvel
