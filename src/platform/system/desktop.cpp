/*
 * Answers at once for a machine without a desktop, writing the message out as "caption: text" and
 * replying no to a yes/no question.
 */
#include "platform/system/desktop.h"

#include <iostream>

namespace nuvel {

Desktop& Desktop::Native() {
  static Desktop none;
  return none;
}

DialogResult Desktop::ShowMessage(unsigned type, std::string_view caption, std::string_view text) {
  DiagnosticTrace(caption, text);
  return (type & MB_YESNO) ? IDNO : IDOK;
}

DialogResult Desktop::ShowNativeMessage(unsigned type, std::string_view caption,
                                        std::string_view text) {
  // The qualified call skips an override of ShowMessage.
  return Desktop::ShowMessage(type, caption, text);
}

void DiagnosticTrace(std::string_view source, std::string_view line) {
  std::cerr << source << ": " << line << '\n';
}

}  // namespace nuvel
