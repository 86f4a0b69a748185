#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace nuvel {

enum class SignatureStatus { WritableFile, ReadOnlyFile, Text, MissingFile };

struct SignatureText {
  std::string text;  // With CR LF line ends.
  SignatureStatus status;
};

// A named text that ends outgoing messages: its own, or the content of a file.
class Signature {
 public:
  static constexpr size_t kMaxLength = 3999;

  // `fileName` is a native path; empty for a signature with a text of its own.
  explicit Signature(std::string name = {}, std::string text = {}, std::string fileName = {})
      : name_(std::move(name)), text_(std::move(text)), fileName_(std::move(fileName)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& FileName() const { return fileName_; }

  // A file that the text cannot hold whole counts as read-only.
  SignatureText GetText() const { return GetText(fileName_); }
  // What the text would be if the signature named this file, or none.
  SignatureText GetText(const std::string& fileName) const;
  // For the wire, where a part must never pass for the whole: raises ReadError when the file has
  // bytes within the length that the text can hold that cannot be read.
  std::string TextToSend() const;
  // False, with nothing changed, when a file is named that is not a regular file.
  bool Set(std::string_view text, const std::string& fileName);

  // Writes its record, and an edited text back to its file. Raises XError when that fails.
  void Write(std::ostream& out) const;

 private:
  void RewriteFile() const;

  std::string name_;
  std::string text_;
  std::string fileName_;
  // What the user has made of the file's text.
  std::optional<std::string> editedFileText_;
};

}  // namespace nuvel
