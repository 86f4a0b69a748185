#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/time/epoch_stamp.h"

namespace nuvel {

enum class BodyState { HeaderOnly, Marked, Unavailable, Stored, Retrieving, NoArticle };
enum class WatchState { None, Watched, Ignored };
enum class KeepState { None, Kept, Purge };
enum class ThreadPosition {
  Single,
  First,  // Of a thread with follow-ups.
  FollowUp,
};

// The name in "Name <address>" or "address (Name)"; otherwise the whole text.
std::string_view DisplayNameFromAddress(std::string_view author);

// One article, or one collapsed thread, as the lists show it.
struct ArticleItem {
  std::string AuthorName() const { return std::string(DisplayNameFromAddress(author)); }

  std::string subject;
  std::string author;
  std::string messageId;
  std::string references;
  EpochStamp date = 0;
  int lines = 0;
  int depth = 0;
  bool unread = false;  // Any article of the range is, and the thread is not ignored.
  bool marked = false;  // Any article of the range is, for retrieval or as a binary.
  bool saved = false;   // The body was saved as a file.
  WatchState watch = WatchState::None;
  KeepState keep = KeepState::None;
  BodyState bodyState = BodyState::NoArticle;
  ThreadPosition threadPosition = ThreadPosition::Single;
};

// The articles [first, first + size).
struct ThreadSpan {
  int End() const { return first + size; }
  bool operator==(const ThreadSpan&) const = default;

  int size = 1;
  int first = 0;
};

}  // namespace nuvel
