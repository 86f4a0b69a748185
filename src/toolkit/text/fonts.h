#pragma once

#include <QColor>
#include <QFont>

#include "core/settings/font_style.h"

namespace nuvel {

inline QColor ToQt(Color color) { return {color.red, color.green, color.blue}; }
Color FromQt(const QColor& color);

// Sized in points, so it suits the screen and the printer alike. A face that is not installed
// falls back to the desktop's sans, serif or fixed font.
QFont CreateFont(const FontStyle& style);
QColor GetColor(const FontStyle& style);

// In pixels; at least 1.
int AverageCharWidthOf(const QFont& font);

// The description of a font that the user has chosen.
FontStyle DescribeFont(const QFont& font, Color color = {});

}  // namespace nuvel
