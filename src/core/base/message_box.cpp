/*
 * Sends each box to the current desktop, filling in the caption where none is given.
 */
#include "core/base/message_box.h"

#include "platform/system/string_resources.h"

namespace nuvel {

DialogResult MessageBoxText(unsigned type, std::string_view caption, std::string_view text) {
  Desktop& desktop = Desktop::Get();
  const std::string fallback =
      (type & MB_OWNERCAPTION) ? desktop.OwnerTitle() : std::string(kProgramName);
  // MB_OWNERCAPTION only chooses the fallback caption, so it is taken out of the type before the
  // desktop sees it.
  return desktop.ShowMessage(type & ~MB_OWNERCAPTION, caption.empty() ? fallback : caption, text);
}

DialogResult MessageBoxNative(unsigned type, std::string_view text) {
  return Desktop::Get().ShowNativeMessage(type, kProgramName, text);
}

DialogResult VMessageBoxId(unsigned type, int captionId, int formatId, FormatArgs args) {
  return MessageBoxText(type, LoadResString(captionId), VFormatResString(formatId, args));
}

}  // namespace nuvel
