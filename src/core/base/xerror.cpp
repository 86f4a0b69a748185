/*
 * Makes an error's message: its resource text, or a general one followed by the parts of the code,
 * so 0x301500B4 ends in [048.042.00180].
 */
#include "core/base/xerror.h"

#include "core/base/format.h"
#include "platform/system/string_resources.h"

namespace nuvel {

std::string XError::Text(uint32_t code, int stringId) {
  const bool internal = stringId == kInternalError || stringId == kInternalError - 1;
  std::string text = LoadResString(internal ? IDS_INTERNAL_ERROR : stringId);
  if (!internal && !text.empty()) return text;
  // Given a text, the constructor does not call Text again.
  const XError parts(code, stringId, {});
  return FormatString("%s [%03u.%03u.%05u]", text.empty() ? "Unknown error" : text,
                      parts.Category(), parts.Module(), parts.Number());
}

}  // namespace nuvel
