/*
 * Finds the name in an author's text, trying the form with angle brackets before the one with
 * parentheses.
 */
#include "store/articles/article_item.h"

namespace nuvel {
namespace {

constexpr size_t kNone = std::string_view::npos;

std::string_view NameIn(std::string_view author) {
  const size_t angle = author.find('<');
  if (angle != kNone && angle >= 2 && author[angle - 1] == ' ') {
    return author.substr(0, author.find_last_not_of(' ', angle - 1) + 1);
  }
  const size_t open = author.find('(');
  // Without a '(' this search starts at npos and finds nothing, so the one test below covers both.
  const size_t close = author.find(')', open);
  return close == kNone ? std::string_view() : author.substr(open + 1, close - open - 1);
}

}  // namespace

std::string_view DisplayNameFromAddress(std::string_view author) {
  const std::string_view name = NameIn(author);
  return name.empty() ? author : name;
}

}  // namespace nuvel
