/*
 * Keeps the pages of a dialog and switches between them by mouse, arrow keys or mnemonic. These
 * ways meet in SelectTab, which has LeaveCurrentPage take down the old page and, unless that
 * refuses, BringToFront show the new one. The geometry comes from rows_, whose tab numbers are
 * also the indexes of entries_, so a tab has to be added to both. SetupWindow comes after the tabs
 * are added.
 */
#include "toolkit/tabs/property_tab.h"

#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "toolkit/tabs/property_page.h"

namespace nuvel {
namespace {

constexpr int kCaptionSideRoom = 20;
constexpr int kCaptionRoom = 10;
constexpr QMargins kAroundPage(3, 3, 3, 3);

int StepOf(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
      return -1;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

TPropertyTab::TPropertyTab(QWidget* dialog, unsigned style, std::function<void(int)> pageChanged)
    : QWidget(dialog),
      pagesOnDemand_(style & kPagesOnDemand),
      multiRow_(style & kMultiRowTabs),
      pageChanged_(std::move(pageChanged)),
      rows_(style) {
  SetControlId(this, kControlId);
  setFocusPolicy(Qt::TabFocus);
}

// The page passes to Qt's parent ownership, and entries_ keeps a plain pointer to it. The width is
// measured in bold, the font of the selected tab, so that selecting a tab needs no more room.
void TPropertyTab::AddTab(std::string_view caption, std::unique_ptr<TPropertyPage> page,
                          bool selectable) {
  entries_.push_back({ToQt(caption), page.get()});
  page->setParent(this);
  page.release()->hide();
  const QSize text = QFontMetrics(BoldFont()).size(Qt::TextShowMnemonic, ToQt(caption));
  rows_.Add(text.width() + kCaptionSideRoom, selectable);
  updateGeometry();
}

void TPropertyTab::SetupWindow() {
  if (!pagesOnDemand_) {
    for (const TPropertyEntry& entry : entries_) entry.page->EnsureSetUp();
  }
  BringToFront(rows_.IsSelectable(0) ? 0 : rows_.NextSelectable(0, 1).value_or(0));
}

// Level 0 lies at the bottom of the band. With three rows of 20 pixels, level 0 starts at y = 40
// and level 2 at 0.
QRect TPropertyTab::TabRect(int index) const {
  const TabRows::Place place = rows_.PlaceOf(index);
  return {place.x, BandHeight() - TabHeight() * (place.level + 1), place.width, TabHeight()};
}

QRect TPropertyTab::ArrowRect(int step) const {
  const int size = ArrowSize();
  return {width() - (step < 0 ? 2 * size : size), (TabHeight() - size) / 2, size, size};
}

void TPropertyTab::SelectTab(int index) {
  if (index < 0 || index >= Count()) return;
  if (index == current_) return setFocus();
  RunGuarded([&] {
    if (LeaveCurrentPage()) BringToFront(index);
  });
}

void TPropertyTab::SelectNext(int step) {
  if (const std::optional<int> next = rows_.NextSelectable(current_, step)) SelectTab(*next);
}

// The mnemonic of "&General" is Alt+G, so its key part alone is compared. True means that a tab
// was found, even if the current page then refuses to be left.
bool TPropertyTab::SelectByMnemonic(int key) {
  for (int i = 0; i < Count(); ++i) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(entries_[i].caption);
    if (!rows_.IsSelectable(i) || mnemonic.isEmpty() || mnemonic[0].key() != key) continue;
    SelectTab(i);
    return true;
  }
  return false;
}

QSize TPropertyTab::sizeHint() const {
  QSize page(0, 0);
  for (const TPropertyEntry& entry : entries_) page = page.expandedTo(entry.page->sizeHint());
  page = page.grownBy(kAroundPage);
  const int width = multiRow_ ? page.width() : std::max(page.width(), rows_.TotalWidth());
  // A copy is laid out, since the number of rows depends on the width and rows_ must keep the
  // layout of the real one.
  TabRows rows = rows_;
  rows.Layout(width, 0);
  return {width, page.height() + TabHeight() * rows.RowCount()};
}

void TPropertyTab::resizeEvent(QResizeEvent*) {
  rows_.Layout(width(), 2 * ArrowSize());
  // Layout puts the rows back in their first order, so the current one must be brought next to the
  // page again.
  if (Count() > 0) rows_.Reveal(current_);
  const QRect pageRect = rect().adjusted(0, BandHeight(), 0, 0) - kAroundPage;
  for (const TPropertyEntry& entry : entries_) entry.page->setGeometry(pageRect);
}

void TPropertyTab::keyPressEvent(QKeyEvent* event) {
  // The keys that a page's controls do not use come by here as well.
  const bool isOurs = hasFocus() && !(event->modifiers() & Qt::ControlModifier);
  const int step = isOurs ? StepOf(event->key()) : 0;
  step ? SelectNext(step) : event->ignore();
}

void TPropertyTab::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->pos();
  if (event->button() != Qt::LeftButton || point.y() >= BandHeight()) return;
  // With rows of 20 in a band of 60, y = 59 to 40 gives level 0 and y = 39 level 1.
  const int level = (BandHeight() - 1 - point.y()) / TabHeight();
  if (const std::optional<int> tab = rows_.TabAt(point.x(), level)) return SelectTab(*tab);
  for (const int step : {-1, 1}) {
    if (ArrowRect(step).contains(point)) rows_.Scroll(step);
  }
  update();
}

QFont TPropertyTab::BoldFont() const {
  QFont bold = font();
  bold.setBold(true);
  return bold;
}

int TPropertyTab::TabHeight() const { return QFontMetrics(BoldFont()).height() + kCaptionRoom; }

int TPropertyTab::ArrowSize() const {
  return std::min(TabHeight(), style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth));
}

bool TPropertyTab::LeaveCurrentPage() {
  TPropertyPage& page = Page(current_);
  const bool isApplied = pagesOnDemand_ && page.IsSetUp();
  if (isApplied && !page.CanClose()) return false;
  // The focus leaves the page first, because Qt would hand it to some other widget when the
  // focused control is hidden.
  setFocus();
  page.hide();
  if (isApplied) {
    page.Apply();
    page.Destroy(0);
  }
  return true;
}

void TPropertyTab::BringToFront(int index) {
  current_ = index;
  rows_.Reveal(index);
  setAccessibleName(QString(entries_[index].caption).remove('&'));
  update();
  setFocus();
  Page(index).Create();
  pageChanged_(index);
  Page(index).Activated();
}

}  // namespace nuvel
