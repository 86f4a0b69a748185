#include "app/browse/article_row_painter.h"

#include <QPainter>
#include <algorithm>

#include "app/browse/article_list_win_view.h"
#include "core/base/format.h"
#include "core/settings/settings.h"
#include "platform/desktop/pictures.h"
#include "toolkit/lists/date_fmt.h"
#include "toolkit/lists/header_win.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

constexpr int kNone = IconRow::kNone;

// These give an index into their group of the icon row.
int WatchIcon(const ArticleItem& item) {
  return item.watch == WatchState::Watched ? 0 : item.watch == WatchState::Ignored ? 1 : kNone;
}

int KeepIcon(const ArticleItem& item) {
  return item.keep == KeepState::Kept ? 0 : item.keep == KeepState::Purge ? 1 : kNone;
}

int BodyIcon(const ArticleItem& item) {
  enum { kStored, kSaved, kUnavailable, kRetrieving };
  switch (item.bodyState) {
    case BodyState::Stored:
      return item.saved ? kSaved : kStored;
    case BodyState::Marked:
      return item.saved ? int{kSaved} : kNone;
    case BodyState::Unavailable:
      return kUnavailable;
    case BodyState::Retrieving:
      return kRetrieving;
    default:
      return kNone;
  }
}

int ThreadIcon(const ArticleItem& item, int articles) {
  return item.threadPosition != ThreadPosition::First ? kNone : articles > 1 ? 0 : 1;
}

}  // namespace

ArticleRowPainter::ArticleRowPainter(const ArticleListWinView& rows, const HeaderWin& header)
    : rows_(rows),
      header_(header),
      icons_{{IDB_MARKED},
             {IDB_WATCHED, IDB_IGNORED},
             {IDB_KEPT, IDB_PURGE},
             {IDB_BODY_STORED, IDB_SAVED_AS_FILE, IDB_BODY_UNAVAILABLE, IDB_IN_TRANSFER},
             {IDB_THREAD_COLLAPSED, IDB_THREAD_EXPANDED}} {}

int ArticleRowPainter::MinStatusWidth() const {
  return kColumnMargin + icons_.Width() + TextWidth("[+000]") + 2 * kColumnMargin;
}

std::optional<ArticleRowPainter::IconGroup> ArticleRowPainter::IconGroupAt(int x) const {
  const std::optional<IconRow::Hit> hit = icons_.HitTest(header_.CellRect(kStatus, {}).left(), x);
  return hit ? std::optional(static_cast<IconGroup>(hit->group)) : std::nullopt;
}

RowMetrics ArticleRowPainter::GetRowHeight() {
  normalColor_ = ToQt(GetColorSetting(SettingId::ColorsBrowserNormalColor));
  unreadColor_ = ToQt(GetColorSetting(SettingId::ColorsBrowserUnreadColor));
  selectedUnreadColor_ = ToQt(GetColorSetting(SettingId::ColorsBrowserSelectedUnreadColor));
  return ListPainter::GetRowHeight();
}

void ArticleRowPainter::AdjustRowHeight(int& rowHeight, int, int) {
  rowHeight = std::max(rowHeight, icons_.Height());
}

int ArticleRowPainter::RowsWidth() const { return header_.RowsWidth(DateTextWidth()); }

QColor ArticleRowPainter::TextColor(const ArticleItem& item, RowState state) const {
  if (item.unread) return state.IsHighlighted() ? selectedUnreadColor_ : unreadColor_;
  return state.IsHighlighted() ? HighlightTextColor() : normalColor_;
}

void ArticleRowPainter::DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                                const QRect&) {
  const ArticleItem item = rows_.RowItem(row);
  painter.setPen(TextColor(item, state));
  DrawStatus(painter, header_.CellRect(kStatus, rowRect), item, rows_.Row(row).Articles());
  if (item.threadPosition == ThreadPosition::FollowUp) {
    DrawFollowUp(painter, header_.CellRect(kSubject, rowRect), item);
  } else {
    DrawSubject(painter, header_.CellRect(kSubject, rowRect), item);
  }
  DrawText(painter, header_.CellRect(kDate, rowRect), DateFmt::ColumnText(item.date));
}

void ArticleRowPainter::DrawStatus(QPainter& painter, QRect cell, const ArticleItem& item,
                                   int articles) const {
  icons_.Draw(painter, cell.topLeft(), cell.height(),
              {item.marked ? 0 : kNone, WatchIcon(item), KeepIcon(item), BodyIcon(item),
               ThreadIcon(item, articles)});
  DrawText(painter, cell.adjusted(icons_.Width(), 0, -kColumnMargin, 0),
           articles > 1 ? FormatString("[+%u]", articles - 1) : std::to_string(item.lines),
           RowFont::Normal, Qt::AlignRight);
}

void ArticleRowPainter::DrawSubject(QPainter& painter, QRect cell, const ArticleItem& item) const {
  cell.setLeft(DrawText(painter, cell, item.subject, RowFont::Bold));
  // An author of whom no more than the parenthesis would show is left out.
  constexpr int kFewestAuthorChars = 4;
  if (cell.width() < kFewestAuthorChars * AverageCharWidth()) return;
  DrawText(painter, cell, FormatString("  (%.500s)", item.AuthorName()));
}

void ArticleRowPainter::DrawFollowUp(QPainter& painter, QRect cell, const ArticleItem& item) const {
  const int64_t step =
      int64_t{GetIntSetting(SettingId::BrowserFollowUpIndent)} * AverageCharWidth();
  const int64_t indent = step * std::min(item.depth, GetIntSetting(SettingId::BrowserMaxNestLevel));
  const int64_t deepest = std::max<int64_t>(0, cell.width() - step);
  cell.adjust(static_cast<int>(std::min(indent, deepest)), 0, 0, 0);
  DrawText(painter, cell,
           indent < deepest ? item.AuthorName() : FormatString(">> %.500s", item.AuthorName()));
}

}  // namespace nuvel
