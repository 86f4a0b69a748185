#pragma once

#include <QRect>

#include "core/settings/settings.h"

namespace nuvel {

QRect NormalRectOf(const WindowPlacement& placement);
Qt::WindowStates WindowStateOf(const WindowPlacement& placement);
WindowPlacement MakePlacement(const QRect& normalRect, Qt::WindowStates state);

// The frame's stored placement, unless there is none or it lies on no screen any more.
WindowPlacement MainWindowPlacement();

}  // namespace nuvel
