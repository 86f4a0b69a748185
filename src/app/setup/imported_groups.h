#pragma once

#include <string>
#include <string_view>

#include "store/groups/new_groups_buf.h"

namespace nuvel {

// The group list of another news reader. Its lines may be of any length and end in any way.
struct ImportedGroups {
  NewGroupsBuf groups;
  int lineCount = 0;  // Of the lines that named a group, be it a repeated one.
};

// The kinds of group list files that the import reads.
enum class GroupListKind {
  Newsrc,
  TrumpetSubscriptions,  // "news.ini"
  TrumpetNames,          // "news.grp"
};

// Reads group lists piece by piece, in any pieces, holding of a line no more than its group's name
// and one number, so that a file of any size takes bounded memory.
class GroupListReader {
 public:
  // Until the next file. A line that the last file left unended ends here.
  void BeginFile(GroupListKind kind);
  void Take(std::string_view piece);
  // Whether the names fill the buffer already, so that the rest cannot be merged either.
  bool IsFull() const { return result_.groups.HasOverflowed(); }
  ImportedGroups Finish();

 private:
  struct Syntax;

  void TakeLinePart(std::string_view part);
  void TakeNamePart(std::string_view part);
  void TakeWord(std::string_view part);
  void TakeNumbers(std::string_view part);
  void EndPiece();
  void EndLine();

  const Syntax* syntax_ = nullptr;
  bool inFirstLine_ = false;  // Of a file whose first line names no group.
  bool searchesMark_ = false;
  bool hasMark_ = false;
  bool subscribed_ = false;
  bool wordEnded_ = false;
  std::string word_;
  std::string piece_;      // The start of the number being read.
  std::string lastPiece_;  // The start of the last complete one.
  ImportedGroups result_;
};

}  // namespace nuvel
