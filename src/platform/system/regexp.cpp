/*
 * Translates a small pattern syntax into Qt's and searches bytes with the result. Pattern and text
 * bytes both become the characters 0 to 255, one for one, so the offset and length of a match in
 * the QString are also byte counts.
 */
#include "platform/system/regexp.h"

#include <QRegularExpression>
#include <algorithm>

namespace nuvel {
namespace {

// The mask matters where char is signed: the byte 0xE9 would otherwise print as ffffffe9.
QString Literal(char c) { return QString::asprintf("\\x%02x", c & 0xFF); }

char Unescaped(char c) {
  constexpr std::string_view kLetters = "tnrfs";
  constexpr std::string_view kMeanings = "\t\n\r\f ";
  const size_t letter = kLetters.find(c);
  return letter == std::string_view::npos ? c : kMeanings[letter];
}

// Place decides for some characters: in "a^b$c" both "^" and "$" are literals, and inside a class
// only "]", "-" and a "^" right after "[" are operators.
bool IsOperator(std::string_view pattern, size_t at, bool inClass) {
  const char c = pattern[at];
  if (inClass) return c == ']' || c == '-' || (c == '^' && pattern[at - 1] == '[');
  if (c == '^') return at == 0;
  if (c == '$') return at + 1 == pattern.size();
  return std::string_view("[.*+?").find(c) != std::string_view::npos;
}

// Spells out everything that is no operator here, so that Qt's richer syntax cannot misread it.
QString InQtSyntax(std::string_view pattern) {
  QString result;
  bool inClass = false;
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '\\' && at + 1 < pattern.size()) {
      result += Literal(Unescaped(pattern[++at]));
    } else if (IsOperator(pattern, at, inClass)) {
      result += QLatin1Char(c);
      inClass = inClass ? c != ']' : c == '[';
    } else {
      result += Literal(c);
    }
  }
  return result;
}

}  // namespace

struct TRegexp::Compiled {
  QRegularExpression expression;
};

TRegexp::TRegexp(std::string_view pattern)
    : compiled_(std::make_shared<Compiled>(Compiled{QRegularExpression(InQtSyntax(pattern))})) {}

bool TRegexp::IsValid() const {
  // Qt accepts an empty pattern, which matches everywhere; here it counts as invalid, so Find
  // gives nothing.
  return !compiled_->expression.pattern().isEmpty() && compiled_->expression.isValid();
}

std::optional<RegexpMatch> TRegexp::Find(std::string_view text, size_t start) const {
  if (!IsValid()) return std::nullopt;
  start = std::min(start, text.size());
  // The rest is searched as a text of its own, so "^" matches at `start`.
  const std::string_view rest = text.substr(start);
  const QString subject = QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size()));
  const QRegularExpressionMatch match = compiled_->expression.match(subject);
  if (!match.hasMatch()) return std::nullopt;
  return RegexpMatch{start + static_cast<size_t>(match.capturedStart()),
                     static_cast<size_t>(match.capturedLength())};
}

}  // namespace nuvel
