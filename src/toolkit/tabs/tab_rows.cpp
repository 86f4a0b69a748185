/*
 * Computes where tabs lie, without drawing anything. Layout splits them into rows and PlaceRow
 * gives them x, width and row, while rowAtLevel_ says which row is shown at which level, so that
 * Reveal can swap rows without moving a tab within its row. A single row scrolls by firstVisible_
 * instead. Methods that take a tab number expect a valid one.
 */
#include "toolkit/tabs/tab_rows.h"

#include <algorithm>

namespace nuvel {

TabRows::TabRows(unsigned style)
    : multiRow_(style & kMultiRowTabs), justify_(style & (kMultiRowTabs | kJustifyTabs)) {}

void TabRows::Add(int width, bool selectable) {
  tabs_.push_back({std::max(width, kMinimumTabWidth), selectable});
  Layout(bandWidth_, arrowsWidth_);
}

void TabRows::Layout(int bandWidth, int arrowsWidth) {
  bandWidth_ = bandWidth;
  arrowsWidth_ = arrowsWidth;
  if (TotalWidth() <= bandWidth) firstVisible_ = 0;
  rowAtLevel_.clear();
  // EndOfRow takes at least one tab, so this ends even if a tab is wider than the band.
  for (int first = 0; first < Count(); first = EndOfRow(first)) PlaceRow(first, EndOfRow(first));
}

int TabRows::TotalWidth() const {
  int total = 0;
  for (const Tab& tab : tabs_) total += tab.naturalWidth;
  return total;
}

TabRows::Place TabRows::PlaceOf(int tab) const {
  return {tabs_[tab].x - tabs_[firstVisible_].x, tabs_[tab].width, LevelOf(tab)};
}

std::optional<int> TabRows::TabAt(int x, int level) const {
  if (x >= Limit()) return std::nullopt;
  for (int tab = firstVisible_; tab < Count(); ++tab) {
    const Place place = PlaceOf(tab);
    if (place.level == level && x >= place.x && x < place.End() && IsSelectable(tab)) return tab;
  }
  return std::nullopt;
}

std::optional<int> TabRows::NextSelectable(int tab, int step) const {
  // Starts at 1 so that the tab itself is not returned. From tab 0 of 4, step -1 gives (0 - 1 + 4)
  // % 4 = 3.
  for (int tries = 1; tries < Count(); ++tries) {
    tab = (tab + step + Count()) % Count();
    if (IsSelectable(tab)) return tab;
  }
  return std::nullopt;
}

void TabRows::Reveal(int tab) {
  // For a tab in row 2, levels {0, 1, 2} become {2, 1, 0}.
  if (multiRow_) return std::swap(rowAtLevel_[0], rowAtLevel_[LevelOf(tab)]);
  firstVisible_ = std::min(firstVisible_, tab);
  while (firstVisible_ < tab && PlaceOf(tab).End() > Limit()) ++firstVisible_;
}

void TabRows::Scroll(int step) {
  if (step < 0 ? !CanScrollLeft() : !CanScrollRight()) return;
  int first = firstVisible_ + step;
  while (first > 0 && first < Count() - 1 && !IsSelectable(first)) first += step;
  firstVisible_ = std::clamp(first, 0, Count() - 1);
}

bool TabRows::CanScrollRight() const {
  if (multiRow_ || TotalWidth() <= bandWidth_) return false;
  // Limit() cannot be used here, since it asks HasArrows, which calls this method.
  return PlaceOf(Count() - 1).End() > bandWidth_ - arrowsWidth_ - kGapBeforeArrows;
}

int TabRows::Limit() const {
  return HasArrows() ? bandWidth_ - arrowsWidth_ - kGapBeforeArrows : bandWidth_;
}

int TabRows::EndOfRow(int first) const {
  if (!multiRow_) return Count();
  int width = tabs_[first].naturalWidth;
  int end = first + 1;
  while (end < Count() && (width += tabs_[end].naturalWidth) < bandWidth_) ++end;
  return end;
}

void TabRows::PlaceRow(int first, int end) {
  int spare = bandWidth_;
  for (int i = first; i < end; ++i) spare -= tabs_[i].naturalWidth;
  // A lone tab wider than its band is narrowed in multi-row mode; a single row keeps its widths
  // and scrolls.
  if (!justify_ || (spare < 0 && !multiRow_)) spare = 0;
  int x = 0;
  for (int i = first; i < end; ++i) {
    // The remainder is spread: 10 spare pixels over three tabs give 3, 3 and 4.
    const int share = spare / (end - i);
    spare -= share;
    Tab& tab = tabs_[i];
    tab.width = tab.naturalWidth + share;
    tab.x = x;
    tab.row = RowCount();
    x += tab.width;
  }
  rowAtLevel_.push_back(RowCount());
}

int TabRows::LevelOf(int tab) const {
  const auto found = std::find(rowAtLevel_.begin(), rowAtLevel_.end(), tabs_[tab].row);
  return static_cast<int>(found - rowAtLevel_.begin());
}

}  // namespace nuvel
