#include "toolkit/lists/header_columns.h"

#include <algorithm>
#include <cstdint>

namespace nuvel {
namespace {

constexpr int kTenths = 10;
constexpr int kDividerZone = 8;

}  // namespace

HeaderWinX::HeaderWinX(int count) {
  for (int column = 0; column < count; ++column) columns_.push_back({column - 1});
}

void HeaderWinX::SetCharWidth(int pixels) { charWidth_ = std::max(1, pixels); }

std::vector<int> HeaderWinX::Positions() const {
  std::vector<int> starts;
  for (int column = 1; column < Count(); ++column) starts.push_back(columns_[column].start);
  return starts;
}

void HeaderWinX::SetPositions(std::span<const int> starts) {
  for (int column = 1; column < Count() && column <= std::ssize(starts); ++column) {
    const int wanted = std::min(starts[column - 1], kFarRight);
    columns_[column].start = std::max(wanted, columns_[column - 1].start + 1);
  }
}

bool HeaderWinX::Fit(std::span<const int> starts, int pixels) const {
  int previous = -1;
  for (const int start : starts) {
    if (start <= previous) return false;
    previous = start;
  }
  return int64_t{previous} * charWidth_ / kTenths < pixels;
}

void HeaderWinX::SetMinWidth(int column, int pixels) {
  columns_[column].minWidth = pixels;
  for (int next = 1; next < Count(); ++next) {
    const Col& before = columns_[next - 1];
    const int need = before.start + std::max(1, ToTenths(before.minWidth));
    columns_[next].start = std::max(columns_[next].start, need);
  }
}

int HeaderWinX::Edge(int column) const {
  if (column == 0) return -1;
  if (column == Count()) return kFarRight;
  return columns_[column].start * charWidth_ / kTenths;
}

int HeaderWinX::ColumnAt(int x) const {
  int column = 0;
  while (column + 1 < Count() && x >= Edge(column + 1)) ++column;
  return column;
}

std::optional<HeaderWinX::Dividers> HeaderWinX::DividersAt(int x, int headerWidth) const {
  std::optional<Dividers> found;
  for (int column = 1; column < Count(); ++column) {
    // A divider beyond the header's end can be caught at that end.
    const int zone =
        std::min(std::max(0, Edge(column) - kDividerZone / 2), headerWidth - kDividerZone);
    if (x >= zone && x < zone + kDividerZone) found = {found ? found->first : column, column};
  }
  return found;
}

int HeaderWinX::ClampDrag(Dividers dividers, int x, int headerWidth) const {
  const int before = dividers.first - 1;
  const int leftmost = Edge(before) + std::max(1, columns_[before].minWidth);
  return std::max(leftmost, std::min(x, headerWidth - 1));
}

void HeaderWinX::Drag(Dividers dividers, int x) {
  const int moved = x <= Edge(dividers.last - 1) ? dividers.first : dividers.last;
  const int distance = ToTenths(x) - columns_[moved].start;
  for (int column = moved; column < Count(); ++column) columns_[column].start += distance;
}

int HeaderWinX::ToTenths(int pixels) const { return pixels * kTenths / charWidth_; }

}  // namespace nuvel
