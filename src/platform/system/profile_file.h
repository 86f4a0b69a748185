#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// The text of an INI file. Names are compared without regard to case. Comments, order, unknown keys
// and the kind of line end survive a change, and so does a UTF-8 byte-order mark in front.
class ProfileFile {
 public:
  explicit ProfileFile(std::string_view text);

  struct Key {
    std::string_view section;
    std::string_view name;
  };
  // Takes the lines of a file one at a time and keeps only those that Get of the keys reads, so
  // that a file of any size takes no more memory than they do.
  class Excerpt {
   public:
    explicit Excerpt(std::vector<Key> keys) : keys_(std::move(keys)), taken_(keys_.size()) {}
    // Without its line end.
    void TakeLine(std::string_view line);
    ProfileFile Finish() const { return ProfileFile(text_); }

   private:
    std::vector<Key> keys_;
    std::vector<bool> taken_;
    bool isFirstLine_ = true;
    std::string section_;
    std::optional<std::string> keptSection_;
    std::string text_;
  };

  // The value without the blanks and one pair of quotes around it.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // A CR or LF in the value is written as a blank.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  std::string Text() const;

 private:
  struct Place {
    std::optional<size_t> keyLine;
    std::optional<size_t> sectionEnd;
  };
  Place Locate(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
  std::string byteOrderMark_;
  std::string lineEnd_ = "\r\n";
};

}  // namespace nuvel
