#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nuvel {

// The column table of a header. Starts are in tenths of the average character width, so that they
// survive a change of font; edges and widths are in pixels.
class HeaderWinX {
 public:
  static constexpr int kFarRight = 0x7fff;

  // The columns whose left dividers lie under one point. They differ where columns have no width.
  struct Dividers {
    int first;
    int last;
  };

  explicit HeaderWinX(int count);

  int Count() const { return static_cast<int>(columns_.size()); }
  void SetCharWidth(int pixels);
  int CharWidth() const { return charWidth_; }
  const std::string& Title(int column) const { return columns_[column].title; }
  void SetTitle(int column, std::string title) { columns_[column].title = std::move(title); }

  // The starts of the columns from 1 on.
  std::vector<int> Positions() const;
  void SetPositions(std::span<const int> starts);
  // Whether the starts rise from 0 on and the last lies within that many pixels, so that every
  // column can be seen.
  bool Fit(std::span<const int> starts, int pixels) const;
  void SetMinWidth(int column, int pixels);

  // -1 for column 0; kFarRight for the one behind the last.
  int Edge(int column) const;
  int ColumnAt(int x) const;
  std::optional<Dividers> DividersAt(int x, int headerWidth) const;
  // Where a drag of these dividers to x comes to rest.
  int ClampDrag(Dividers dividers, int x, int headerWidth) const;
  // Later columns move along. Of overlapping dividers all go left, but only the last goes right.
  void Drag(Dividers dividers, int x);

 private:
  struct Col {
    int start;
    int minWidth = 0;
    std::string title = {};
  };

  int ToTenths(int pixels) const;

  std::vector<Col> columns_;
  int charWidth_ = 1;
};

}  // namespace nuvel
