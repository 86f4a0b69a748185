/*
 * Shows the status lines of the online tasks as they arrive: Update turns each TaskStatusHint into
 * a timestamped line and ignores other hints.
 */
#include "app/frame/log_win.h"

#include "app/news_reader_app.h"
#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/time/date_time.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"

namespace nuvel {

LogList::LogList(QWidget* parent) : QListWidget(parent) {
  setAccessibleName(ToQt(LoadResString(IDS_LOG)));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LogList::AddLine(std::string_view text) {
  const bool followsEnd = count() > 0 && item(count() - 1)->isSelected();
  // Room is made before the new line is added, so the list never exceeds kMaxLines.
  while (count() >= kMaxLines) {
    item(0)->setSelected(false);
    delete takeItem(0);
  }
  addItem(ToQt(FormatString("%s   %.400s", DateTime::Now().Format(), OnOneLine(text))));
  // The selection moves on only if it was on the last line; NoUpdate leaves a selection on an
  // older line alone.
  setCurrentRow(count() - 1,
                followsEnd ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

void LogWinClient::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  if (hint == ListUpdateHint::TaskStatusHint) AddLine(argument.text);
}

LogWin::LogWin(NewsReaderMDIClient& mdiClient) : MdiChild(mdiClient, IDI_LOG, IDM_MAIN) {
  SetCaption(LoadResString(IDS_LOG));
  SetClient(new LogWinClient(this, NewsReaderApp::GetDocMgr()));
  // Must follow SetClient, since showing the window looks up the client to give it the focus.
  Open();
}

}  // namespace nuvel
