#pragma once

#include <QWidget>
#include <string>

#include "app/outbox/out_box_painter.h"
#include "core/time/win_change.h"
#include "online/outbox/msg_view.h"
#include "platform/desktop/command_target.h"
#include "platform/system/notice.h"
#include "toolkit/lists/header_win.h"
#include "toolkit/lists/list_browser.h"

namespace nuvel {

// The inside of the out-box window: a column header over a list with one row for each message.
class OutBoxClient : public QWidget,
                     public CommandTarget,
                     public ListIterator,
                     public OutBoxView,
                     private BrowseHeaderMsgHandler,
                     private WinChange {
 public:
  explicit OutBoxClient(QWidget* parent);

  // Selects the first match, from the top or from after the current row, or says that there is
  // none. The text becomes that of Find Next.
  bool Search(bool fromStart, const std::string& text);

 private:
  void SetUpHeader();
  void LayOut();

  int GetCount() const override { return GetOutBox().Count(); }
  bool Event(ListEvent kind, KeyFlags keys, int row, const QPoint& point) override;
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;
  void ColumnClicked(int /*column*/) override {}
  void ColumnsChanged() override;
  void OnWinIniChange(std::string_view /*section*/) override { list_.viewport()->update(); }
  void SettingsChanged(const SetN& changed);
  bool eventFilter(QObject* watched, QEvent* event) override;

  void OpenMessage() { GetOutBox().OpenMessage(Current()); }
  void DeleteMessages();
  void Find();
  void FindNext() { Search(false, findText_); }
  bool HasRows() const { return Count() > 0; }
  bool CanFindNext() const { return HasRows() && !findText_.empty(); }

  HeaderWin header_;
  OutBoxPainter painter_;
  ListBrowser list_;
  std::string findText_;
  Subscription settings_;
};

}  // namespace nuvel
