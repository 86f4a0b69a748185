/*
 * Works out the folder, name and filter a file dialog starts with, and stores the outcome in one
 * string setting as directory, pattern and index. The constructor splits that setting and lets an
 * initial file override what was remembered. SetChoice has to come before Remember, which takes
 * the directory from fileName_: until then that is a bare name without its folder.
 */
#include "toolkit/dialogs/file_dlg_data.h"

#include <algorithm>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr std::string_view kSeparator = ", ";

struct Remembered {
  std::string_view directory;
  std::string_view pattern;
  std::string_view index;
};

// Cuts the last field off `text`, unless that cannot be the one that is looked for.
std::string_view TakeLastField(std::string_view& text, bool (*fits)(std::string_view field)) {
  const size_t separator = text.rfind(kSeparator);
  if (separator == std::string_view::npos) return {};
  const std::string_view field = text.substr(separator + kSeparator.size());
  if (!fits(field)) return {};
  // The caller's text shrinks only when the field fits, so a missing field leaves it whole for the
  // next attempt.
  text = text.substr(0, separator);
  return field;
}

// From the right, since the directory may itself hold commas and blanks.
Remembered Split(std::string_view text) {
  // "/home/a, b, *.txt, 2" gives the index "2", the pattern "*.txt" and the directory "/home/a,
  // b". Without the number, "*.txt" fails the digits test and is left for the pattern.
  const std::string_view index = TakeLastField(text, [](std::string_view field) {
    return field.find_first_not_of("0123456789") == std::string_view::npos;
  });
  // A field with a slash belongs to the directory, so "/home/a, /b" stays in one piece.
  const std::string_view pattern = TakeLastField(
      text, [](std::string_view field) { return field.find('/') == std::string_view::npos; });
  return {text, pattern, index};
}

std::vector<FileFilter> ParseFilters(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text, "|");
  std::vector<FileFilter> filters;
  // A last word without a partner is dropped.
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    filters.push_back({std::string(words[i]), std::string(words[i + 1])});
  }
  return filters;
}

}  // namespace

FileDlgData::FileDlgData(FileDlgMode mode, std::string_view filter, SettingId setting,
                         std::string_view initialFile)
    : mode_(mode), setting_(setting), filters_(ParseFilters(filter)) {
  const Remembered remembered = Split(GetStringSetting(setting));
  const FilePath initial(initialFile);
  directory_ = initial.HasDriveOrDir() ? initial.Dir() : std::string(remembered.directory);
  if (!directory_.empty()) directory_ = StripTrailingSlash(directory_);
  fileName_ = initial.NameExt();

  // The extension or pattern goes before the remembered index: "*.txt" is cut to ".txt" and looked
  // up by type, which still works when this dialog lists its filters in another order. The index
  // serves only when there is no dot, and only if it lies within this list.
  const std::string type = initialFile.empty() ? std::string(remembered.pattern) : initial.Ext();
  if (const size_t dot = type.find('.'); dot != std::string::npos) {
    SelectFilterFor(type.substr(dot));
  } else if (const int64_t index = LeadingNumber(remembered.index);
             index >= 1 && index <= std::ssize(filters_)) {
    filterIndex_ = static_cast<int>(index);
  }
}

void FileDlgData::Remember() const {
  // An index that names no filter throws here, before the setting is written.
  const FileFilter& filter =
      filterIndex_ == kCustomFilter ? customFilter_.value() : filters_.at(filterIndex_ - 1);
  SetStringSetting(
      setting_, FormatWhole("%s, %s, %d", FilePath(fileName_).Dir(), filter.pattern, filterIndex_));
}

void FileDlgData::SetChoice(std::string path, int filterIndex) {
  fileName_ = std::move(path);
  filterIndex_ = filterIndex;
}

void FileDlgData::SelectFilterFor(std::string_view extension) {
  // Looks in the descriptions, not the patterns: ".TXT" becomes "(*.txt)", so a filter is found
  // only if its description holds that in lower case.
  const std::string description = AsciiLower(FormatWhole("(*%s)", extension));
  const auto found = std::find_if(filters_.begin(), filters_.end(), [&](const FileFilter& filter) {
    return filter.description.find(description) != std::string::npos;
  });
  if (found != filters_.end()) {
    // One more than the position, as 0 stands for the custom filter.
    filterIndex_ = static_cast<int>(found - filters_.begin()) + 1;
  } else {
    filterIndex_ = kCustomFilter;
    customFilter_ = FileFilter{description, FormatWhole("*%s", extension)};
  }
}

}  // namespace nuvel
