#pragma once

#include <array>

#include "app/browse/layout_table.h"

namespace nuvel {

// A choice of layout and arrangement, and where the splitters stand for every such choice.
struct LayoutInfo {
  LayoutInfo() { positions.fill(kDefaultOffsets); }

  // False when that was the choice already.
  bool SetLayout(int newLayout, int newArrangement);
  SplitterOffsets& Offsets() { return positions[layout * kArrangementCount + arrangement]; }
  SplitterOffsets Offsets() const { return positions[layout * kArrangementCount + arrangement]; }

  int layout = 0;
  int arrangement = 0;
  bool zoomed = false;
  std::array<SplitterOffsets, size_t{kLayoutCount} * kArrangementCount> positions;
};

// What "layout.dat" holds for new windows. Its offsets are ten-thousandths of the screen's width.
struct DefaultLayoutInfo : LayoutInfo {};

// One window's own. Its offsets are pixels.
struct ActiveLayoutInfo : LayoutInfo {
  ActiveLayoutInfo(const DefaultLayoutInfo& defaults, int screenWidth);
};

// What the file lacks, or has out of range, takes its default.
DefaultLayoutInfo LoadDefaultLayout();
// The offsets of the other choices stay as they are stored. Raises XError.
void SaveDefaultLayout(const ActiveLayoutInfo& active, int screenWidth);

}  // namespace nuvel
