#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvel {

// The longest message id that a news server passes, with its angle brackets.
inline constexpr size_t kMaxMessageIdLength = 250;

// The text before the next tab. `rest` is left holding what follows that tab.
std::string_view TakeField(std::string_view& rest);

// The last "<...>", or an empty text. `references` is left holding what comes before it.
std::string_view TakeLastReference(std::string_view& references);

// The references without those too long to be message ids, which no news server passes. When any
// is left out, the rest are put in `kept`, one blank apart, and the result points into it.
std::string_view WithoutOverlongIds(std::string_view references, std::string& kept);

// The fields of the line with which an article's stream begins. None of them holds a tab.
struct OverviewLine {
  // With the tabs and the CR LF.
  static constexpr size_t kMinLength = 5;
  static constexpr size_t kMaxLength = 2047;

  // The fields point into `stored`. Those that it lacks are empty.
  static OverviewLine Split(std::string_view stored);

  size_t Length() const;
  // Brings the line down to kMaxLength: the oldest references go first, then the ends of subject
  // and author. The Message-ID and the last reference stay unless they alone are too long; a
  // Message-ID too long to be one gives way to the subject, the author and the last reference.
  void Shorten();
  // Replaces the content of `stored`.
  void Compose(std::string& stored) const;

  // The room that the Message-ID may keep when the line is shortened.
  size_t RoomForMessageId() const;

  std::string_view subject;
  std::string_view author;
  std::string_view messageId;
  std::string_view references;
};

}  // namespace nuvel
