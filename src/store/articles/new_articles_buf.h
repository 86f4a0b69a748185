#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace nuvel {

// Collects the server's answer to one header fetch, until ArticleList::MergeNewArticles takes it. A
// buffer that is merely dropped leaves no trace. It must be gone before its list is closed.
//
// Each call takes one line of a reply, without its CR LF, and raises XError when the disk is full.
class NewArticlesBuf {
 public:
  uint32_t ServerFirst() const;
  // The range to ask for runs from here to the server's last number; it is empty when this is
  // greater.
  int64_t FirstRequested() const;
  // The articles taken so far.
  int Count() const;

  void AddOverviewLine(std::string_view line);

  // The six header passes, in their order. The first makes the articles; the others find them.
  void AddSubjectLine(std::string_view line);
  void SetAuthorLine(std::string_view line);
  void SetLinesLine(std::string_view line);
  void SetDateLine(std::string_view line);
  void SetMessageIdLine(std::string_view line);
  void SetReferencesLine(std::string_view line);
  // Before each pass but the first.
  void RewindCursor();
  // After the last pass.
  void Finish();
};

}  // namespace nuvel
