#include "toolkit/lists/header_win.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

#include "core/settings/ini.h"
#include "toolkit/text/fonts.h"
#include "toolkit/text/one_line.h"

namespace nuvel {
namespace {

constexpr std::string_view kIniSection = "Browser";
constexpr int kTitlePadding = 8;
constexpr int kDragLineWidth = 2;
constexpr int kPressedShade = 112;

}  // namespace

void BrowseHeaderMsgHandler::BeginDrag(int x) {
  if (!line_) line_ = new QRubberBand(QRubberBand::Line, target_);
  DragTo(x);
  line_->show();
}

void BrowseHeaderMsgHandler::DragTo(int x) {
  line_->setGeometry(x, 0, kDragLineWidth, target_->height());
}

void BrowseHeaderMsgHandler::EndDrag(int) { line_->hide(); }

HeaderWin::HeaderWin(QWidget* parent, HeaderMsgHandler* handler, int columnCount, bool clickable,
                     bool showActiveMark)
    : QWidget(parent),
      columns_(columnCount),
      handler_(handler),
      clickable_(clickable),
      showActiveMark_(showActiveMark) {
  setObjectName("HeaderWin");
  setAccessibleName("Column titles");
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Measure();
}

void HeaderWin::SetColumnPositions(std::span<const int> starts) {
  columns_.SetPositions(starts);
  update();
}

// Starts that are out of order or beyond the screen would hide columns for good.
void HeaderWin::LoadColumnPositions(std::string_view key, std::vector<int> defaults) {
  std::vector<int> starts = defaults;
  IniGetIntList(kIniSection, key, starts);
  const QScreen* shown = screen();
  const int width = shown ? shown->virtualSize().width() : HeaderWinX::kFarRight;
  SetColumnPositions(columns_.Fit(starts, width) ? starts : defaults);
}

void HeaderWin::SaveColumnPositions(std::string_view key) const {
  IniPutIntList(kIniSection, key, GetColumnPositions());
}

std::vector<int> HeaderWin::GetColumnEdges() const {
  std::vector<int> edges;
  edges.reserve(columns_.Count());
  for (int column = 0; column < columns_.Count(); ++column) edges.push_back(columns_.Edge(column));
  return edges;
}

QRect HeaderWin::CellRect(int column, const QRect& rowRect) const {
  const int left = columns_.Edge(column) + kColumnMargin;
  const int right = std::min(columns_.Edge(column + 1), rowRect.right());
  return {left, rowRect.top(), std::max(0, right - left), rowRect.height()};
}

int HeaderWin::RowsWidth(int lastColumnWidth) const {
  return columns_.Edge(columns_.Count() - 1) + 2 * kColumnMargin + lastColumnWidth;
}

void HeaderWin::SetScrolledX(int x) {
  scrolledX_ = x;
  update();
}

void HeaderWin::SetColumnTitle(int column, std::string_view title) {
  columns_.SetTitle(column, std::string(title));
  if (columns_.Count() == 1) setAccessibleDescription(OneLineForDisplay(title));
  update();
}

void HeaderWin::SetMinColumnWidth(int column, int pixels) {
  columns_.SetMinWidth(column, pixels);
  update();
}

bool HeaderWin::SetActive(bool active) { return ChangeLook(active_, active); }

bool HeaderWin::ShowActiveMark(bool show) { return ChangeLook(showActiveMark_, show); }

bool HeaderWin::ChangeLook(bool& flag, bool value) {
  if (flag == value) return false;
  flag = value;
  update();
  return true;
}

void HeaderWin::Measure() {
  columns_.SetCharWidth(AverageCharWidthOf(font()));
  setFixedHeight(fontMetrics().height() + kTitlePadding);
}

void HeaderWin::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) Measure();
  QWidget::changeEvent(event);
}

int HeaderWin::RightX() const { return width() + scrolledX_; }

int HeaderWin::ColumnsX(const QMouseEvent& event) const { return event.pos().x() + scrolledX_; }

QRect HeaderWin::TitleRect(int column) const {
  const int left = columns_.Edge(column);
  return {left, 0, std::min(RightX(), columns_.Edge(column + 1)) - left, height()};
}

// Titles are drawn in the columns' x; the active mark stays in the corner.
void HeaderWin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(-scrolledX_, 0);
  for (int column = 0; column < columns_.Count(); ++column) PaintTitle(painter, column);
  painter.resetTransform();
  if (showActiveMark_) PaintActiveMark(painter);
}

void HeaderWin::PaintTitle(QPainter& painter, int column) const {
  QStyleOptionHeader face;
  face.initFrom(this);
  face.rect = TitleRect(column);
  if (face.rect.width() <= 0) return;
  const bool pressed = pressedShown_ && column == pressedColumn_;
  face.state |= QStyle::State_Horizontal | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
  face.orientation = Qt::Horizontal;
  style()->drawControl(QStyle::CE_HeaderSection, &face, &painter, this);
  if (pressed) painter.fillRect(face.rect, palette().button().color().darker(kPressedShade));

  // The first title leaves room for the active mark.
  const int indent = column == 0 ? height() / 2 : kColumnMargin;
  const int sunk = pressed ? 1 : 0;
  painter.setPen(palette().buttonText().color());
  DrawElidedText(painter, face.rect.adjusted(indent + sunk, sunk, -kColumnMargin, sunk),
                 columns_.Title(column));
}

void HeaderWin::PaintActiveMark(QPainter& painter) const {
  const int leg = height() / 2 - 1;
  const QPoint corners[] = {{0, 0}, {leg, 0}, {0, leg}};
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(
      palette().brush(QPalette::Active, active_ ? QPalette::Highlight : QPalette::Mid));
  painter.drawPolygon(corners, std::size(corners));
}

void HeaderWin::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragged_ || pressedColumn_) return;
  if (!active_) {
    if (parentWidget()) parentWidget()->setFocus(Qt::MouseFocusReason);
    return;
  }
  const int x = ColumnsX(*event);
  dragged_ = columns_.DividersAt(x, RightX());
  if (dragged_) {
    handler_->BeginDrag(x - scrolledX_);
  } else if (clickable_) {
    pressedColumn_ = columns_.ColumnAt(x);
    ChangeLook(pressedShown_, true);
  }
}

void HeaderWin::mouseMoveEvent(QMouseEvent* event) {
  const int x = ColumnsX(*event);
  if (dragged_) {
    handler_->DragTo(columns_.ClampDrag(*dragged_, x, RightX()) - scrolledX_);
  } else if (pressedColumn_) {
    ChangeLook(pressedShown_, TitleRect(*pressedColumn_).contains(x, event->pos().y()));
  } else {
    setCursor(columns_.DividersAt(x, RightX()) ? Qt::SplitHCursor : Qt::ArrowCursor);
  }
}

void HeaderWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (dragged_) FinishDrag(ColumnsX(*event));
  if (pressedColumn_) FinishPress();
}

void HeaderWin::FinishDrag(int x) {
  const HeaderWinX::Dividers dividers = *std::exchange(dragged_, std::nullopt);
  const int restingX = columns_.ClampDrag(dividers, x, RightX());
  handler_->EndDrag(restingX - scrolledX_);
  columns_.Drag(dividers, restingX);
  update();
  handler_->ColumnsChanged();
}

void HeaderWin::FinishPress() {
  const int column = *std::exchange(pressedColumn_, std::nullopt);
  if (ChangeLook(pressedShown_, false)) handler_->ColumnClicked(column);
}

}  // namespace nuvel
