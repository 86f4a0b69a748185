#include "toolkit/dialogs/status_text.h"

#include <QPainter>

namespace nuvel {
namespace {

// A pixel above and below the line, as a label in the status bar has.
constexpr int kVerticalRoom = 2;

}  // namespace

StatusText::StatusText(int indent, QWidget* parent) : QWidget(parent), indent_(indent) {
  // A long message must not widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setAccessibleName("Message");
}

void StatusText::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setAccessibleDescription(text_);
  update();
}

QSize StatusText::sizeHint() const { return {0, fontMetrics().height() + kVerticalRoom}; }

void StatusText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect().adjusted(indent_, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace nuvel
