/*
 * Reduces a subject to the part that replies share with their original, by narrowing views, so the
 * results point into the caller's text.
 */
#include "store/articles/subject.h"

#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr size_t kPrefixLength = 3;

}  // namespace

bool IsRePrefix(std::string_view subject) {
  return subject.size() >= kPrefixLength && AnsiLower(subject[0]) == 'r' &&
         AnsiLower(subject[1]) == 'e' && subject[2] == ':';
}

std::string_view SkipRePrefixes(std::string_view subject) {
  while (IsRePrefix(subject)) {
    subject.remove_prefix(kPrefixLength);
    while (subject.starts_with(' ')) subject.remove_prefix(1);
  }
  return subject;
}

// "Re: RE:Tea " gives "Tea", while a subject of nothing but prefixes gives an empty key.
std::string_view SubjectKey(std::string_view subject) {
  subject = SkipRePrefixes(subject);
  while (subject.ends_with(' ') || subject.ends_with('\t')) subject.remove_suffix(1);
  return subject;
}

}  // namespace nuvel
