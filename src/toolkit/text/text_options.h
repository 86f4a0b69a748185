#pragma once

#include <string>

#include "core/settings/font_style.h"

namespace nuvel {

struct TextOptions {
  // The article font, colours, tab spacing and quote markers of the settings.
  static TextOptions FromSettings(bool fixedPitch, int wrapLimit);

  int wrapLimit = 0;   // Unquoted lines longer than this many characters are broken; 0 for never.
  int tabSpacing = 8;  // In characters.
  FontStyle font;
  Color normalColor;
  Color quotedColor;
  std::string quoteMarkers;
};

}  // namespace nuvel
