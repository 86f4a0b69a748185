/*
 * Expands an attribution template in one pass from left to right. Plain text is copied up to the
 * next percent sign or backslash, which then decides whether a placeholder or an escape follows.
 */
#include "online/outbox/attribution.h"

#include <algorithm>

#include "core/base/strings.h"
#include "core/grammar/msg_fields.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

// The two names that are no header fields may be abbreviated.
std::string PlaceholderValue(std::string_view name, const AttributionSource& source) {
  // Has to come first: an empty name begins every word and would pass for full-name.
  if (name.empty()) return "%";
  if (StartsWithIgnoringCase("full-name", name)) return source.authorName;
  if (StartsWithIgnoringCase("newsgroups", name)) return source.groupName;
  return source.fields.Value(MsgFields::FieldFromName(name));
}

std::string_view EscapeValue(std::string_view letter) {
  if (EqualIgnoringCase(letter, "n")) return kCrLf;
  // Other letters stand for themselves, so \% yields a plain percent sign.
  return EqualIgnoringCase(letter, "t") ? "\t" : letter;
}

}  // namespace

std::string ExpandAttribution(std::string_view pattern, const AttributionSource& source) {
  std::string text;
  while (!pattern.empty()) {
    text += TakeFront(pattern, pattern.find_first_of("%\\"));
    if (TakeFront(pattern, 1) == "%") {
      text += PlaceholderValue(TakeFront(pattern, pattern.find('%')), source);
      TakeFront(pattern, 1);
    } else {
      text += EscapeValue(TakeFront(pattern, 1));
    }
  }
  return text;
}

}  // namespace nuvel
