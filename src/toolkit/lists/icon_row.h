#pragma once

#include <QIcon>
#include <initializer_list>
#include <optional>
#include <vector>

class QPainter;

namespace nuvel {

// The strip of state icons inside a list row. Each group has one place, and shows one of its icons
// there or none.
class IconRow {
 public:
  static constexpr int kNone = -1;
  static constexpr int kIconSize = 16;

  struct Hit {
    int group;
    int left;
  };

  // The PictureIds of each group: IconRow icons{{IDB_MARKED}, {IDB_WATCHED, IDB_IGNORED}};
  IconRow(std::initializer_list<std::initializer_list<int>> groups);

  int Width() const { return static_cast<int>(groups_.size()) * kIconSize; }
  int Height() const { return kIconSize; }

  // `icons` has an index or kNone for every group.
  void Draw(QPainter& painter, QPoint topLeft, int rowHeight,
            std::initializer_list<int> icons) const;
  // The group under x, in a strip that begins at `left`.
  std::optional<Hit> HitTest(int left, int x) const;

 private:
  struct Icon {
    int id;
    mutable QPixmap rendered;

    const QPixmap& At(qreal scale) const;
  };

  std::vector<std::vector<Icon>> groups_;
};

}  // namespace nuvel
