/*
 * Holds an INI file as a list of lines and changes single lines, so that the others keep their
 * text and place. Get and Set both rely on Locate, which tells where a key stands or, failing
 * that, where its section ends. Excerpt puts one line at a time to the same section and key tests,
 * and Finish parses the small text it has gathered as a file of its own.
 */
#include "platform/system/profile_file.h"

#include <algorithm>
#include <utility>

#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view Unquoted(std::string_view value) {
  // At least two characters, or a lone quote would count as its own pair and be lost.
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trimmed(line);
  if (!line.starts_with('[')) return std::nullopt;
  // Without a closing bracket the name runs to the end of the line: "[a" names the same section as
  // "[a]".
  return Trimmed(line.substr(1, line.find(']') - 1));
}

bool SetsKey(std::string_view line, std::string_view key) {
  const size_t equals = line.find('=');
  return equals != std::string_view::npos &&
         EqualIgnoringCase(Trimmed(line.substr(0, equals)), key);
}

}  // namespace

ProfileFile::ProfileFile(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    byteOrderMark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // A single CR anywhere keeps CR LF for the whole text, and so does a text without line ends.
  if (text.find('\n') != text.npos && text.find('\r') == text.npos) lineEnd_ = "\n";
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.emplace_back(line);
  }
}

void ProfileFile::Excerpt::TakeLine(std::string_view line) {
  if (std::exchange(isFirstLine_, false) && line.starts_with(kByteOrderMark))
    line.remove_prefix(kByteOrderMark.size());
  if (const auto name = SectionOf(line)) {
    section_ = *name;
    return;
  }
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Get reads the first line that sets a key, so later ones are dropped.
    if (taken_[i] || !EqualIgnoringCase(section_, keys_[i].section)) continue;
    if (!SetsKey(line, keys_[i].name)) continue;
    taken_[i] = true;
    // A section that comes back after another needs its header again, or its keys would fall under
    // the other.
    if (keptSection_ != section_) text_.append("[").append(section_).append("]\n");
    keptSection_ = section_;
    text_.append(line).append("\n");
    return;
  }
}

ProfileFile::Place ProfileFile::Locate(std::string_view section, std::string_view key) const {
  Place place;
  bool inSection = false;
  for (size_t i = 0; i < lines_.size() && !place.keyLine; ++i) {
    if (const auto name = SectionOf(lines_[i])) {
      inSection = EqualIgnoringCase(*name, section);
    } else if (inSection && SetsKey(lines_[i], key)) {
      place.keyLine = i;
    }
    // Blank lines do not move the end: with "[a]", "x=1", "" and "[b]", the end of a is 2, and Set
    // inserts a new key before the blank line.
    if (inSection && !Trimmed(lines_[i]).empty()) place.sectionEnd = i + 1;
  }
  return place;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
  const Place place = Locate(section, key);
  if (!place.keyLine) return std::nullopt;
  const std::string_view line = lines_[*place.keyLine];
  return std::string(Unquoted(Trimmed(line.substr(line.find('=') + 1))));
}

void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key).append("=").append(value);
  // A line break left in would split the entry at the next parse, and its second half could pass
  // for a key or a section.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const Place place = Locate(section, key);
  if (place.keyLine) {
    lines_[*place.keyLine] = line;
  } else if (place.sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(*place.sectionEnd), line);
  } else {
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    lines_.push_back(std::string("[").append(section).append("]"));
    lines_.push_back(line);
  }
}

std::string ProfileFile::Text() const {
  std::string text(byteOrderMark_);
  for (const std::string& line : lines_) text.append(line).append(lineEnd_);
  return text;
}

}  // namespace nuvel
