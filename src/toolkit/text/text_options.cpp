/*
 * Gathers what a text is shown with: the caller gives the wrap limit and chooses the pitch, and
 * the rest is read from the settings at each call.
 */
#include "toolkit/text/text_options.h"

#include "core/settings/settings.h"

namespace nuvel {

TextOptions TextOptions::FromSettings(bool fixedPitch, int wrapLimit) {
  return {.wrapLimit = wrapLimit,
          .tabSpacing = GetIntSetting(SettingId::ArticleTabSpacing),
          .font = GetFontSetting(fixedPitch),
          .normalColor = GetColorSetting(SettingId::ColorsArticleNormalColor),
          .quotedColor = GetColorSetting(SettingId::ColorsArticleQuotedColor),
          .quoteMarkers = GetStringSetting(SettingId::ArticleQuotedTextMarkers)};
}

}  // namespace nuvel
