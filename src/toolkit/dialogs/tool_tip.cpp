#include "toolkit/dialogs/tool_tip.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

constexpr size_t kMaxTipLength = 49;
constexpr QMargins kPadding(5, 2, 5, 2);

}  // namespace

TToolTip::TToolTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip),
      schedule_([this] { return ShowAtPointer(); }, [this] { hide(); }) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
}

void TToolTip::SetText(std::string_view text) {
  Hide();
  setAccessibleName(ToQt(text.substr(0, kMaxTipLength)));
  if (text.empty()) return;
  resize(fontMetrics().size(Qt::TextSingleLine, accessibleName()).grownBy(kPadding));
  if (OwnerIsActive()) schedule_.Request();
}

void TToolTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().dark());
  painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().toolTipBase());
  painter.setPen(palette().toolTipText().color());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, accessibleName());
}

bool TToolTip::OwnerIsActive() const {
  return QApplication::activeWindow() == parentWidget()->window();
}

bool TToolTip::ShowAtPointer() {
  if (!OwnerIsActive()) return false;
  const QPoint pointer = QCursor::pos();
  const QScreen* under = QGuiApplication::screenAt(pointer);
  move(TipPosition(pointer, size(), (under ? under : screen())->geometry()));
  show();
  return true;
}

}  // namespace nuvel
