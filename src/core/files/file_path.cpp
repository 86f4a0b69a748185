/*
 * Splits a path at its last slash and its file name at the last dot, working on the text alone.
 * The setters rebuild the path from these parts, so each replaces one part and keeps the others.
 */
#include "core/files/file_path.h"

namespace nuvel {
namespace {

bool IsSafeInFileName(char c) {
  constexpr std::string_view kPunctuation = "_^$~!#%&-{}@`'()";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kPunctuation.find(c) != std::string_view::npos;
}

}  // namespace

// Without a slash, rfind gives npos, and adding 1 wraps it to 0: the directory is empty and
// NameExt is the whole path.
std::string FilePath::Dir() const { return path_.substr(0, path_.rfind('/') + 1); }

std::string FilePath::NameExt() const { return path_.substr(path_.rfind('/') + 1); }

std::string FilePath::Name() const {
  const std::string fileName = NameExt();
  const size_t dot = fileName.rfind('.');
  // A leading dot hides a file; it starts no extension.
  return dot == 0 || fileName == ".." ? fileName : fileName.substr(0, dot);
}

// Relies on Name being a prefix of NameExt: "a.tar.gz" splits into "a.tar" and ".gz".
std::string FilePath::Ext() const { return NameExt().substr(Name().size()); }

void FilePath::SetDir(std::string_view directory) {
  path_ = directory.empty() ? NameExt() : AddTrailingSlash(directory) + NameExt();
}

// The slash is added first because it turns an empty text into "./", which SetDir would otherwise
// take as no directory.
void FilePath::SetDriveDir(std::string_view directory) { SetDir(AddTrailingSlash(directory)); }

void FilePath::SetName(std::string_view name) { path_ = Dir().append(name).append(Ext()); }

void FilePath::SetExt(std::string_view extension) {
  const bool needsDot = !extension.empty() && !extension.starts_with('.');
  path_ = Dir().append(Name()).append(needsDot ? "." : "").append(extension);
}

void FilePath::SetNameExt(std::string_view fileName) {
  path_ = Dir() + FilePath(fileName).NameExt();
}

std::string AddTrailingSlash(std::string_view directory) {
  if (directory.empty()) return "./";
  return std::string(directory).append(directory.ends_with('/') ? "" : "/");
}

std::string StripTrailingSlash(std::string_view directory) {
  // The size check keeps the root; only one slash is removed, so "a//" becomes "a/".
  if (directory.size() > 1 && directory.ends_with('/')) directory.remove_suffix(1);
  return std::string(directory);
}

std::string SanitizeFileName(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    // Works byte by byte and keeps the length. Dots and slashes are replaced too, so "a.b/c"
    // becomes "a!b!c", and different texts can give the same name.
    if (!IsSafeInFileName(c)) c = '!';
  }
  return name;
}

std::string CurrentDirectory() { return AddTrailingSlash(FileSystem::WorkingDirectory()); }

}  // namespace nuvel
