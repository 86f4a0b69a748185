#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/tabs/tab_rows.h"

class QStylePainter;

namespace nuvel {

class TPropertyPage;

// The tabs of a TPropertyDialog, and the frame below them in which it keeps the pages.
class TPropertyTab : public QWidget {
 public:
  static constexpr int kControlId = 29000;

  // `style` is TabStyle flags.
  TPropertyTab(QWidget* dialog, unsigned style, std::function<void(int index)> pageChanged);

  void AddTab(std::string_view caption, std::unique_ptr<TPropertyPage> page, bool selectable);
  // Brings up the first page that can be selected. There must be a page.
  void SetupWindow();

  int Count() const { return rows_.Count(); }
  int Current() const { return current_; }
  TPropertyPage& Page(int index) const { return *entries_.at(index).page; }
  QRect TabRect(int index) const;
  // Of the arrow that scrolls by that step, -1 or 1.
  QRect ArrowRect(int step) const;

  // A page that is applied when it is left stays in front while it holds an invalid text.
  void SelectTab(int index);
  void SelectNext(int step);
  // False when no tab has that key as its mnemonic.
  bool SelectByMnemonic(int key);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TPropertyEntry {
    QString caption;
    TPropertyPage* page;
  };

  QFont BoldFont() const;
  int TabHeight() const;
  int ArrowSize() const;
  int BandHeight() const { return TabHeight() * rows_.RowCount(); }
  bool LeaveCurrentPage();
  void BringToFront(int index);

  void PaintFrame(QStylePainter& painter) const;
  void PaintTab(QStylePainter& painter, int index) const;
  void PaintCaption(QStylePainter& painter, int index) const;
  void PaintArrows(QStylePainter& painter) const;
  void PaintTornEdge(QStylePainter& painter) const;
  void PaintArrow(QStylePainter& painter, int step, bool enabled) const;

  bool pagesOnDemand_;
  bool multiRow_;
  std::function<void(int)> pageChanged_;
  std::vector<TPropertyEntry> entries_;
  TabRows rows_;
  int current_ = 0;
};

}  // namespace nuvel
