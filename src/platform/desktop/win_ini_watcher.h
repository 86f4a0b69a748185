#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <functional>

namespace nuvel {

// Reports when "win.ini" in the current directory is written, replaced or removed.
class WinIniWatcher {
 public:
  explicit WinIniWatcher(std::function<void()> changed);

 private:
  bool Reread();

  std::function<void()> changed_;
  QString path_;
  QByteArray content_;
  QFileSystemWatcher watcher_;
};

}  // namespace nuvel
