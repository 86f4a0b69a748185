/*
 * Joins a column header, a list and a painter into the view of the out-box, and carries out its
 * commands. Changes in the out-box arrive through Update and are passed to the list; changes to
 * the columns go from the header to the list and into the settings. Opening, deleting and
 * searching work on the list's current row or selection and call the out-box itself. Find and Find
 * Next share Search and the text it remembers.
 */
#include "app/outbox/out_box_client.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/news_reader_app.h"
#include "core/base/message_box.h"
#include "core/documents/list_set.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "platform/desktop/accelerators.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/find_dlg.h"

namespace nuvel {
namespace {

// SetUpHeader loads and ColumnsChanged saves under this one key; under a new name, positions saved
// earlier would no longer be found.
constexpr std::string_view kColumnsKey = "OutBoxColumns";
constexpr StringId kColumnTitles[kOutBoxColumnCount] = {IDS_COLUMN_STATUS, IDS_COLUMN_SUBJECT,
                                                        IDS_COLUMN_TO, IDS_COLUMN_DATE};
constexpr int kFindTextLimit = 100;

class OutBoxFindDlg : public FindDlg {
 public:
  OutBoxFindDlg(OutBoxClient& client, std::string_view startText)
      : FindDlg(&client, LoadResString(IDS_FIND_MESSAGE), startText, kFindTextLimit),
        client_(client) {}

 private:
  // The dialog only collects the text; the client does the search and reports a miss.
  bool Search(bool fromStart, const std::string& text) override {
    return client_.Search(fromStart, text);
  }

  OutBoxClient& client_;
};

}  // namespace

// Members are built in the order of their declaration: painter_ takes header_, and list_ takes
// painter_, so these three must keep their order in the class.
OutBoxClient::OutBoxClient(QWidget* parent)
    : QWidget(parent),
      OutBoxView(NewsReaderApp::GetDocMgr()),
      BrowseHeaderMsgHandler(this),
      header_(this, this, kOutBoxColumnCount, false, false),
      painter_(GetOutBox(), header_),
      list_(this, this, &painter_),
      settings_(WM_SETTINGS_CHANGED.Subscribe([this](const SetN& ids) { SettingsChanged(ids); })) {
  SetUpHeader();
  LayOut();
  SetAccelerators(this, IDA_OUTBOX);
  AddCommands(this, {
                        {CM_OPENMESSAGE, &OutBoxClient::OpenMessage, &OutBoxClient::HasSelection},
                        {CM_DELETEMESSAGES, &OutBoxClient::DeleteMessages},
                        {CM_EDITFIND, &OutBoxClient::Find, &OutBoxClient::HasRows},
                        {CM_EDITFINDNEXT, &OutBoxClient::FindNext, &OutBoxClient::CanFindNext},
                    });
}

void OutBoxClient::SetUpHeader() {
  for (int column = 0; column < kOutBoxColumnCount; ++column) {
    header_.SetColumnTitle(column, LoadResString(kColumnTitles[column]));
  }
  header_.LoadColumnPositions(kColumnsKey, {100, 500, 700});
  // Keeps the status column from becoming too narrow for its icons.
  header_.SetMinColumnWidth(kStatusColumn, kColumnMargin + painter_.IconsWidth());
}

void OutBoxClient::LayOut() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins({});
  column->setSpacing(0);
  column->addWidget(&header_);
  column->addWidget(&list_);
  list_.ScrollAlong(header_);
  // Focus given to this widget lands on the list, which is why the filter below watches the list
  // and not this widget.
  setFocusProxy(&list_);
  list_.installEventFilter(this);
}

bool OutBoxClient::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    header_.SetActive(event->type() == QEvent::FocusIn);
  }
  // The event is only observed; true would keep it from the list.
  return false;
}

bool OutBoxClient::Event(ListEvent kind, KeyFlags /*keys*/, int /*row*/, const QPoint& /*point*/) {
  if (kind != ListEvent::LeftDoubleClick && kind != ListEvent::Enter) return false;
  // Opens the current row rather than the row of the event, just as the menu command does.
  OpenMessage();
  return true;
}

void OutBoxClient::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  list_.ListChanged(this, hint, argument);
}

void OutBoxClient::ColumnsChanged() {
  list_.ColumnsChanged();
  header_.SaveColumnPositions(kColumnsKey);
}

void OutBoxClient::SettingsChanged(const SetN& changed) {
  using enum SettingId;
  // The time zone alters the text of the dates, the fonts alter the row height, and the colours
  // need only the repaint. One path serves all of them.
  if (AnyChanged(changed, {TimeZoneMinutesFromGMT, TimeZoneObserveDST, ColorsBrowserNormalColor,
                           ColorsBrowserUnreadColor, ColorsBrowserSelectedUnreadColor,
                           BrowserNormalFont, BrowserBoldFont})) {
    list_.Remeasure();
    list_.viewport()->update();
  }
}

void OutBoxClient::DeleteMessages() {
  // Sent messages may leave the list while the question is open.
  const ListSet selected(GetDocMgr(), OutBoxDocId(), GetSelection());
  if (selected.IsEmpty()) return;
  // Spans both the question and the deletion.
  const ListBrowserHighlightKeeper keeper(list_);
  if (Confirm(SettingId::ConfirmDeleteOutboxMessage, "Delete the selected message(s)?")) {
    GetOutBox().DeleteRecords(selected);
  }
}

void OutBoxClient::Find() { OutBoxFindDlg(*this, findText_).RunModal(); }

bool OutBoxClient::Search(bool fromStart, const std::string& text) {
  // Kept before the search, so a text without a match is also offered by the next Find and
  // repeated by Find Next.
  findText_ = text;
  std::optional<int> row;
  {
    const HourGlass wait;
    // With row 4 current, Find Next begins at row 5 and does not find the same message again. The
    // inner block ends the hourglass before a message box can open.
    row = GetOutBox().Find(text, fromStart ? 0 : Current() + 1);
  }
  if (row) {
    list_.SetCurrent(*row, true);
  } else {
    MessageBoxFmt(MB_OK, LoadResString(IDS_FIND_MESSAGE), "No more messages contain \"%s\".", text);
  }
  return row.has_value();
}

}  // namespace nuvel
