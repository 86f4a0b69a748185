#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

namespace nuvel {

// Every file dialog has a Help button and leaves the working directory alone.
enum FileDlgMode {
  OFN_FILEMUSTEXIST,  // For opening.
  OFN_PATHMUSTEXIST,  // For saving.
};

inline constexpr std::string_view kTextFilesFilter =
    "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";

struct FileFilter {
  std::string description;
  std::string pattern;

  bool operator==(const FileFilter&) const = default;
};

// Where a file dialog starts and what was chosen in it. A setting remembers the directory and the
// file type for the next dialog of the same family.
class FileDlgData {
 public:
  // Filters count from 1.
  static constexpr int kCustomFilter = 0;

  // `filter` is pairs of description and pattern, each ended by "|".
  FileDlgData(FileDlgMode mode, std::string_view filter, SettingId setting,
              std::string_view initialFile = {});

  // The whole path, once a file has been chosen.
  const std::string& GetFileName() const { return fileName_; }
  void Remember() const;

  FileDlgMode Mode() const { return mode_; }
  const std::string& InitialDirectory() const { return directory_; }
  const std::vector<FileFilter>& Filters() const { return filters_; }
  // For an extension that none of the filters names.
  const std::optional<FileFilter>& CustomFilter() const { return customFilter_; }
  int FilterIndex() const { return filterIndex_; }
  void SetChoice(std::string path, int filterIndex);

 private:
  void SelectFilterFor(std::string_view extension);

  FileDlgMode mode_;
  SettingId setting_;
  std::vector<FileFilter> filters_;
  std::optional<FileFilter> customFilter_;
  int filterIndex_ = 1;
  std::string directory_;
  std::string fileName_;
};

}  // namespace nuvel
