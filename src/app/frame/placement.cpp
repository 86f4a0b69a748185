/*
 * Converts between a window's rectangle and state in Qt's terms and the stored WindowPlacement,
 * and chooses where the frame appears at the start. A placement keeps right and bottom one past
 * the last pixel, while QRect's corners are inclusive, so NormalRectOf and MakePlacement have to
 * stay mirror images of each other. MainWindowPlacement prefers the stored placement and falls
 * back to a maximized default.
 */
#include "app/frame/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace nuvel {
namespace {

constexpr int kSideInsetDivisor = 14;
constexpr int kTopInsetDivisor = 8;
constexpr int kMaximizedCorner = -4;

WindowPlacement DefaultPlacement(const QRect& screen) {
  const int side = screen.width() / kSideInsetDivisor;
  const int top = screen.height() / kTopInsetDivisor;
  // On a screen of 1400 by 800 both insets are 100, so the rectangle to restore to is 1200 by 600,
  // centred.
  return MakePlacement(screen.adjusted(side, top, -side, -top), Qt::WindowMaximized);
}

}  // namespace

QRect NormalRectOf(const WindowPlacement& placement) {
  // Bounding the stored numbers first keeps the subtraction and QRect's own width arithmetic from
  // overflowing.
  const auto bounded = [](int value) { return std::clamp(value, -SHRT_MAX, SHRT_MAX); };
  return {QPoint(bounded(placement.left), bounded(placement.top)),
          QPoint(bounded(placement.right) - 1, bounded(placement.bottom) - 1)};
}

Qt::WindowStates WindowStateOf(const WindowPlacement& placement) {
  if (placement.show == WindowPlacement::kMaximized) return Qt::WindowMaximized;
  if (placement.show != WindowPlacement::kMinimized) return Qt::WindowNoState;
  const bool wasMaximized = (placement.flags & WindowPlacement::kRestoreToMaximized) != 0;
  return Qt::WindowMinimized | (wasMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

WindowPlacement MakePlacement(const QRect& normalRect, Qt::WindowStates state) {
  WindowPlacement placement;
  if (state.testFlag(Qt::WindowMaximized)) {
    placement.flags = WindowPlacement::kRestoreToMaximized;
    placement.show = WindowPlacement::kMaximized;
  }
  // Comes after the maximized case: a window in both states is stored as minimized, with the flag
  // that WindowStateOf turns back into both.
  if (state.testFlag(Qt::WindowMinimized)) placement.show = WindowPlacement::kMinimized;
  placement.maxX = placement.maxY = kMaximizedCorner;
  placement.left = normalRect.x();
  placement.top = normalRect.y();
  placement.right = normalRect.x() + normalRect.width();
  placement.bottom = normalRect.y() + normalRect.height();
  return placement;
}

WindowPlacement MainWindowPlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const auto stored = GetPlacementSetting(SettingId::ViewMainWindowPosition);
  const QRect rect = stored ? NormalRectOf(*stored) : QRect();
  // An empty QRect is invalid, so a missing setting ends in the default too.
  if (rect.isValid() && rect.intersects(screen->virtualGeometry())) return *stored;
  return DefaultPlacement(screen->geometry());
}

}  // namespace nuvel
