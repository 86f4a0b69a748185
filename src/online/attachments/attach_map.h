#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "online/attachments/part_marker.h"
#include "online/attachments/retrieve_files_info.h"

namespace nuvel {

// The sections found so far of one file.
class AttachSet {
 public:
  explicit AttachSet(int sectionCount) : sectionCount_(sectionCount) {}

  // Of two posts of a section, the one further down the list holds.
  void Record(int section, int article, const ArticleItem& item);

  int SectionCount() const { return sectionCount_; }
  int Found() const { return static_cast<int>(articles_.size()); }
  bool IsComplete() const { return Found() > 0 && Found() == sectionCount_; }
  bool IsSaved() const { return firstSaved_ >= 0; }
  bool CanBeSaved() const { return IsComplete() && !IsSaved(); }
  bool NeedsFetch() const { return needsFetch_; }
  // The article of the first section; beyond every index when that is missing.
  int Position() const;
  FileSections Sections() const;

 private:
  int sectionCount_;
  // By section. Only those that exist take room, whatever count a subject claims.
  std::map<int, int> articles_;
  bool needsFetch_ = false;
  int firstSaved_ = -1;
};

// The files that a selection of articles touches, with their sections from all over the list. Its
// indexes hold only until the list changes.
class AttachMap {
 public:
  struct Tally {
    int files = 0;
    int usable = 0;  // Complete, or saved before.
    // Of the files that have not been saved.
    int64_t totalSections = 0;
    int64_t foundSections = 0;
    bool needsFetch = false;  // For a file that can be saved.
  };

  AttachMap(const ArticleList& list, const SetN& selection, bool savedOnly);

  Tally Count() const;
  // These two are in the order of the list.
  std::vector<FileSections> FilesToSave() const { return Files(&AttachSet::CanBeSaved); }
  std::vector<FileSections> SavedFiles() const { return Files(&AttachSet::IsSaved); }

 private:
  enum class Pass { Selection, Search };

  void SearchAround(const SetN& selection);
  void ParseSubject(int article, Pass pass);
  bool AllComplete() const { return completeSets_ == sets_.size(); }
  std::vector<FileSections> Files(bool (AttachSet::*wanted)() const) const;

  const ArticleList& list_;
  bool savedOnly_;
  PartMarkerReader markers_;
  std::map<std::string, AttachSet> sets_;
  size_t completeSets_ = 0;
};

}  // namespace nuvel
