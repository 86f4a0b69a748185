#include "platform/desktop/win_ini_watcher.h"

#include <QDir>
#include <QFile>

namespace nuvel {

WinIniWatcher::WinIniWatcher(std::function<void()> changed)
    : changed_(std::move(changed)), path_(QDir::current().filePath("win.ini")) {
  watcher_.addPath(QDir::currentPath());
  Reread();
  const auto check = [this] {
    if (Reread()) changed_();
  };
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, check);
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, check);
}

// An editor may put a new file in the place of the watched one.
bool WinIniWatcher::Reread() {
  QFile file(path_);
  const bool exists = file.open(QIODevice::ReadOnly);
  if (exists && watcher_.files().isEmpty()) watcher_.addPath(path_);
  const QByteArray content = exists ? file.readAll() : QByteArray();
  return std::exchange(content_, content) != content;
}

}  // namespace nuvel
