/*
 * Draws one row of the out-box: status icons, subject, recipients and date, each in the cell that
 * the header gives for its column. The item is read from the out-box at each drawing, so the
 * painter keeps no copy that could become stale.
 */
#include "app/outbox/out_box_painter.h"

#include <QPainter>
#include <algorithm>

#include "core/settings/settings.h"
#include "platform/desktop/pictures.h"
#include "toolkit/lists/date_fmt.h"
#include "toolkit/lists/header_win.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

// The values are positions in the two icon lists of the constructor, so each enum and its list
// must change together.
enum OutcomeIcon { kFailedIcon, kSentIcon };
enum ProgressIcon { kQueuedIcon, kSendingIcon };

int OutcomeIconOf(const OutBoxItem& item) {
  if (item.status == OutBoxStatus::Sent) return kSentIcon;
  // A message that failed and is being sent again shows only the sending icon; one that failed and
  // is queued shows both the failed and the queued icon.
  if (item.failed && item.status != OutBoxStatus::Sending) return kFailedIcon;
  return IconRow::kNone;
}

int ProgressIconOf(const OutBoxItem& item) {
  if (item.status == OutBoxStatus::Queued) return kQueuedIcon;
  if (item.status == OutBoxStatus::Sending) return kSendingIcon;
  return IconRow::kNone;
}

}  // namespace

OutBoxPainter::OutBoxPainter(OutBox& outBox, const HeaderWin& header)
    : outBox_(outBox),
      header_(header),
      icons_{{IDB_SEND_FAILED, IDB_SENT}, {IDB_QUEUED, IDB_IN_TRANSFER}} {}

void OutBoxPainter::DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                            const QRect& /*paintRect*/) {
  const OutBoxItem item = outBox_.ReadItem(row);
  icons_.Draw(painter, header_.CellRect(kStatusColumn, rowRect).topLeft(), rowRect.height(),
              {OutcomeIconOf(item), ProgressIconOf(item)});
  // Set once for the three texts below, which are drawn with this pen.
  painter.setPen(TextColor(item.status, state));
  DrawText(painter, header_.CellRect(kSubjectColumn, rowRect), item.subject);
  DrawText(painter, header_.CellRect(kToColumn, rowRect), item.recipients);
  DrawText(painter, header_.CellRect(kDateColumn, rowRect), DateFmt::ColumnText(item.time));
}

void OutBoxPainter::AdjustRowHeight(int& rowHeight, int /*normalHeight*/, int /*boldHeight*/) {
  // Only ever raises the height: a row of 14 with icons of 16 becomes 16, and one of 20 stays 20.
  rowHeight = std::max(rowHeight, icons_.Height());
}

// The header supplies the width, given the room that a date needs.
int OutBoxPainter::RowsWidth() const { return header_.RowsWidth(DateTextWidth()); }

// What still waits to be sent stands out, as unread articles do.
QColor OutBoxPainter::TextColor(OutBoxStatus status, RowState state) {
  if (status == OutBoxStatus::Queued) {
    return ToQt(GetColorSetting(state.IsHighlighted() ? SettingId::ColorsBrowserSelectedUnreadColor
                                                      : SettingId::ColorsBrowserUnreadColor));
  }
  return state.IsHighlighted() ? HighlightTextColor()
                               : ToQt(GetColorSetting(SettingId::ColorsBrowserNormalColor));
}

}  // namespace nuvel
