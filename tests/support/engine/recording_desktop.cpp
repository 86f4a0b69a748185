/*
 * Message boxes, launches and clipboard texts go into plain fields that a test reads afterwards,
 * and each reply comes from a field that the test sets beforehand.
 */
#include "support/engine/recording_desktop.h"

namespace nuvel {

std::vector<std::string> RecordingDesktop::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(messages.size());
  for (const Message& message : messages) texts.push_back(message.text);
  return texts;
}

DialogResult RecordingDesktop::ShowMessage(unsigned type, std::string_view caption,
                                           std::string_view text) {
  messages.push_back({type, std::string(caption), std::string(text)});
  // Calls a copy, so the callback may replace or clear `whileShown`. The message is already noted,
  // and `answers` is read only afterwards, so the callback can still queue the reply.
  if (const auto meanwhile = whileShown) meanwhile();
  // A box without this bit leaves `answers` untouched.
  if (!(type & MB_YESNO)) return IDOK;
  if (answers.empty()) return IDYES;
  const DialogResult answer = answers.front();
  answers.pop_front();
  return answer;
}

ClipboardResult RecordingDesktop::SetClipboardText(std::string_view text) {
  if (clipboardResult == ClipboardResult::Done) clipboard = text;
  return clipboardResult;
}

LaunchResult RecordingDesktop::Launch(const std::string& path) {
  launched.push_back(path);
  return launchResult;
}

}  // namespace nuvel
