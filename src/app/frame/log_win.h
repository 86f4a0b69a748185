#pragma once

#include <QListWidget>
#include <string_view>

#include "app/frame/mdi_child.h"
#include "core/documents/document.h"

namespace nuvel {

// The latest lines of a log, each with the time of its arrival.
class LogList : public QListWidget {
 public:
  static constexpr int kMaxLines = 100;

  explicit LogList(QWidget* parent);

  void AddLine(std::string_view text);
};

// The status lines of the online tasks.
class LogWinClient : public LogList, public View {
 public:
  LogWinClient(QWidget* parent, DocMgr& docMgr) : LogList(parent), View(docMgr, TaskMgrDocId()) {}

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;
};

class LogWin : public MdiChild {
 public:
  explicit LogWin(NewsReaderMDIClient& mdiClient);
};

}  // namespace nuvel
