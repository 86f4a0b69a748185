#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// What is kept of a line that comes in pieces, however long it is: the start of each field, and of
// one field its end. Each part is longer than a stored overview line, so the line made from them is
// shortened to the same stored line as the whole would be.
class LineDigest {
 public:
  struct Shape {
    char separator;
    int fields;     // The last one takes the rest of the line, separators and all.
    int tailField;  // Keeps its end rather than its start; -1 for none.
  };
  static constexpr size_t kKeptPerField = 4096;

  explicit LineDigest(Shape shape) : shape_(shape) {}

  void Add(std::string_view piece);
  // The fields joined again; the digest is then empty.
  std::string Take();

 private:
  void AddToField(std::string_view bytes);

  Shape shape_;
  std::vector<std::string> fields_ = std::vector<std::string>(1);
};

}  // namespace nuvel
