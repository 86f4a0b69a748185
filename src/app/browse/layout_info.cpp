/*
 * Keeps the default layout in a fixed-size binary file and converts splitter offsets between the
 * file's relative unit and pixels. Loading runs through Decode, which puts defaults in place of
 * missing or impossible values, and ActiveLayoutInfo then scales the offsets to the screen. Saving
 * decodes the stored file first, replaces only the active choice and its offsets, and writes the
 * whole record back.
 */
#include "app/browse/layout_info.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "core/base/bytes.h"
#include "core/files/file_replacement.h"

namespace nuvel {
namespace {

constexpr char kLayoutFile[] = "layout.dat";
// Three 2-byte fields take 6 bytes, and 36 choices with two 2-byte offsets each take 144 more.
constexpr size_t kFileSize = 150;
constexpr int kUnitsPerScreen = 10'000;

enum Offset { kLayoutAt = 0, kArrangementAt = 2, kZoomedAt = 4, kPositionsAt = 6 };

std::string Encode(const LayoutInfo& info) {
  std::string bytes(kFileSize, '\0');
  const auto put = [&](size_t at, int value) {
    StoreLe<int16_t>(&bytes[at], static_cast<int16_t>(std::min(value, INT16_MAX)));
  };
  put(kLayoutAt, info.layout);
  put(kArrangementAt, info.arrangement);
  put(kZoomedAt, info.zoomed);
  size_t at = kPositionsAt;
  for (const SplitterOffsets& offsets : info.positions) {
    for (const int offset : offsets) put(std::exchange(at, at + sizeof(int16_t)), offset);
  }
  return bytes;
}

DefaultLayoutInfo Decode(std::string_view bytes) {
  const auto get = [&](size_t at) -> int {
    // A value past the end of a short file reads as -1. For an offset that means the layout's own
    // share; choice turns it into 0, and zoomed becomes false.
    return at + sizeof(int16_t) <= bytes.size() ? LoadLe<int16_t>(&bytes[at]) : kDefaultOffset;
  };
  const auto choice = [&](size_t at, int count) {
    return get(at) >= 0 && get(at) < count ? get(at) : 0;
  };
  DefaultLayoutInfo info;
  info.layout = choice(kLayoutAt, kLayoutCount);
  info.arrangement = choice(kArrangementAt, kArrangementCount);
  info.zoomed = get(kZoomedAt) == 1;
  size_t at = kPositionsAt;
  for (SplitterOffsets& offsets : info.positions) {
    for (int& offset : offsets) offset = get(std::exchange(at, at + sizeof(int16_t)));
  }
  return info;
}

SplitterOffsets Scaled(SplitterOffsets offsets, int numerator, int denominator) {
  for (int& offset : offsets) {
    // Negative offsets are markers and must not be scaled. On a screen 1920 wide, 480 pixels
    // become 480 * 10000 / 1920 = 2500 units, and loading turns them back into 480.
    if (offset >= 0) offset = offset * numerator / std::max(denominator, 1);
  }
  return offsets;
}

}  // namespace

bool LayoutInfo::SetLayout(int newLayout, int newArrangement) {
  const bool changed = layout != newLayout || arrangement != newArrangement;
  layout = newLayout;
  arrangement = newArrangement;
  return changed;
}

ActiveLayoutInfo::ActiveLayoutInfo(const DefaultLayoutInfo& defaults, int screenWidth)
    : LayoutInfo(defaults) {
  for (SplitterOffsets& offsets : positions)
    offsets = Scaled(offsets, screenWidth, kUnitsPerScreen);
}

DefaultLayoutInfo LoadDefaultLayout() {
  return Decode(File(kLayoutFile, OpenMode::Read).ReadAt(0, kFileSize));
}

// The other layouts' offsets stay as they are, so what cannot be read must not be written over.
void SaveDefaultLayout(const ActiveLayoutInfo& active, int screenWidth) {
  DefaultLayoutInfo defaults = Decode(File(kLayoutFile, OpenMode::Read).ReadAll(0, kFileSize));
  // Offsets() picks its slot by layout and arrangement, so the choice has to be set before the
  // offsets are assigned below; otherwise they would land in the slot of the previously stored
  // choice.
  defaults.SetLayout(active.layout, active.arrangement);
  defaults.zoomed = active.zoomed;
  defaults.Offsets() = Scaled(active.Offsets(), kUnitsPerScreen, screenWidth);
  ReplaceFile(kLayoutFile, Encode(defaults));
}

}  // namespace nuvel
