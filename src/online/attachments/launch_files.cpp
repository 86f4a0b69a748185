#include <optional>

#include "core/base/message_box.h"
#include "core/files/file_path.h"
#include "online/attachments/binaries.h"
#include "online/attachments/retrieve_files_info.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

// The format of the failure's text; none when the application has started.
std::optional<std::string_view> Launch(const std::string& path) {
  if (FilePath(path).Exists() == FileKind::Missing) {
    return "File \"%s\" has been deleted or moved.%s";
  }
  const LaunchResult result = Desktop::Get().Launch(path);
  if (result == LaunchResult::Started) return std::nullopt;
  return result == LaunchResult::NoApplication
             ? "There is no application associated with file \"%s\".%s"
             : "Unable to launch application for file \"%s\".%s";
}

// Whether to go on. The saving task may finish file after file while the box is open, and these do
// not each get a box of their own.
bool ReportFailure(std::string_view format, const std::string& path, bool moreFiles) {
  static std::weak_ptr<bool> openBox;
  if (!openBox.expired()) return true;
  const auto thisBox = std::make_shared<bool>();
  openBox = thisBox;

  const unsigned type = moreFiles ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONEXCLAMATION;
  const char* question =
      moreFiles ? "\r\n\r\nDo you want to try to launch the remaining files?" : "";
  return MessageBoxFmt(type, "Launch Binary Attachment", format, PathForDisplay(path), question) ==
         IDYES;
}

}  // namespace

void LaunchSavedFiles(RetrieveFilesInfo& files) {
  ArticleList& list = files.List();
  for (int file = 0; file < files.FileCount(); ++file) {
    const std::string path = list.SavedFileName(files.FileAt(file).namingArticle);
    if (path.empty()) continue;
    const std::optional<std::string_view> failure = Launch(path);
    if (!failure) {
      list.MarkSetRead(files.FileAt(file).AsSet(), true);
    } else if (!ReportFailure(*failure, path, file + 1 < files.FileCount())) {
      return;
    }
  }
}

}  // namespace nuvel
