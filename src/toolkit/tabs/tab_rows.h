#pragma once

#include <optional>
#include <vector>

namespace nuvel {

// The flags of a property dialog and its tab strip.
enum TabStyle : unsigned {
  kJustifyTabs = 0x0010,    // The tabs of a row are widened to fill the band.
  kMultiRowTabs = 0x0020,   // As many justified rows as needed, instead of one that scrolls.
  kPagesOnDemand = 0x0080,  // A page is set up when it comes to the front, and applied when left.
};

// Where the tabs of a strip lie, in pixels across and in rows from the page.
class TabRows {
 public:
  static constexpr int kMinimumTabWidth = 64;
  static constexpr int kGapBeforeArrows = 8;

  struct Place {
    int x;
    int width;
    int level;  // 0 is the row next to the page.

    int End() const { return x + width; }
    bool operator==(const Place&) const = default;
  };

  explicit TabRows(unsigned style);

  void Add(int width, bool selectable);
  void Layout(int bandWidth, int arrowsWidth);

  int Count() const { return static_cast<int>(tabs_.size()); }
  bool IsSelectable(int tab) const { return tabs_[tab].selectable; }
  // Of all tabs side by side, before they are widened.
  int TotalWidth() const;
  int RowCount() const { return static_cast<int>(rowAtLevel_.size()); }
  Place PlaceOf(int tab) const;
  // Only a tab that can be selected is found.
  std::optional<int> TabAt(int x, int level) const;
  // Wraps around; none when no other tab can be selected.
  std::optional<int> NextSelectable(int tab, int step) const;

  // Swaps its row with the one next to the page, or scrolls it into view.
  void Reveal(int tab);
  void Scroll(int step);
  bool CanScrollLeft() const { return firstVisible_ > 0; }
  bool CanScrollRight() const;
  bool HasArrows() const { return CanScrollLeft() || CanScrollRight(); }
  // Where the room for tabs ends.
  int Limit() const;

 private:
  struct Tab {
    int naturalWidth;
    bool selectable;
    int width = 0;
    int x = 0;
    int row = 0;
  };

  int EndOfRow(int first) const;
  void PlaceRow(int first, int end);
  int LevelOf(int tab) const;

  bool multiRow_;
  bool justify_;
  std::vector<Tab> tabs_;
  std::vector<int> rowAtLevel_;
  int bandWidth_ = 0;
  int arrowsWidth_ = 0;
  int firstVisible_ = 0;
};

}  // namespace nuvel
