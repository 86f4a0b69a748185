#include "toolkit/lists/icon_row.h"

#include <QPainter>

#include "platform/desktop/pictures.h"

namespace nuvel {

IconRow::IconRow(std::initializer_list<std::initializer_list<int>> groups) {
  for (const auto& ids : groups) {
    std::vector<Icon>& group = groups_.emplace_back();
    for (const int id : ids) group.push_back({id, {}});
  }
}

void IconRow::Draw(QPainter& painter, QPoint topLeft, int rowHeight,
                   std::initializer_list<int> icons) const {
  const qreal scale = painter.device()->devicePixelRatio();
  QPoint place = topLeft + QPoint(0, (rowHeight - kIconSize) / 2);
  auto group = groups_.begin();
  for (const int index : icons) {
    if (index != kNone) painter.drawPixmap(place, (*group)[index].At(scale));
    place.rx() += kIconSize;
    ++group;
  }
}

std::optional<IconRow::Hit> IconRow::HitTest(int left, int x) const {
  if (x < left || x >= left + Width()) return std::nullopt;
  const int group = (x - left) / kIconSize;
  return Hit{group, left + group * kIconSize};
}

const QPixmap& IconRow::Icon::At(qreal scale) const {
  if (rendered.isNull() || rendered.devicePixelRatio() != scale) {
    rendered = Picture(id).pixmap(QSize(kIconSize, kIconSize), scale);
  }
  return rendered;
}

}  // namespace nuvel
