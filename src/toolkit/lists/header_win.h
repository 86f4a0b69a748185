#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/lists/header_columns.h"

namespace nuvel {

// The room between a column's edge and its content.
inline constexpr int kColumnMargin = 4;

// What a header tells its pane. Every x is the header's own.
class HeaderMsgHandler {
 public:
  virtual ~HeaderMsgHandler() = default;

  virtual void ColumnClicked(int column) = 0;
  virtual void BeginDrag(int x) = 0;
  virtual void DragTo(int x) = 0;
  virtual void EndDrag(int x) = 0;
  virtual void ColumnsChanged() {}
};

// Shows a divider's drag as a line down the pane, which shares its left edge with the header.
class BrowseHeaderMsgHandler : public HeaderMsgHandler {
 public:
  explicit BrowseHeaderMsgHandler(QWidget* target) : target_(target) {}

  void BeginDrag(int x) override;
  void DragTo(int x) override;
  void EndDrag(int x) override;

 private:
  QWidget* target_;
  QPointer<QWidget> line_;
};

// The strip of column titles above a list. It has a fixed height.
class HeaderWin : public QWidget {
 public:
  HeaderWin(QWidget* parent, HeaderMsgHandler* handler, int columnCount, bool clickable,
            bool showActiveMark);

  // The starts of the columns from 1 on, in tenths of the average character width.
  void SetColumnPositions(std::span<const int> starts);
  std::vector<int> GetColumnPositions() const { return columns_.Positions(); }
  // The same, under a key of the settings file's section "Browser". Stored starts that would hide
  // a column give way to the defaults.
  void LoadColumnPositions(std::string_view key, std::vector<int> defaults);
  void SaveColumnPositions(std::string_view key) const;

  // The left edge of every column, in pixels.
  std::vector<int> GetColumnEdges() const;
  // The part of a list row that belongs to a column, behind its margin.
  QRect CellRect(int column, const QRect& rowRect) const;
  // How wide a row must be to show the last column whole, when its content is that wide.
  int RowsWidth(int lastColumnWidth) const;
  // The titles move left by that many pixels, as the list below them scrolls sideways.
  void SetScrolledX(int x);

  void SetColumnTitle(int column, std::string_view title);
  const std::string& ColumnTitle(int column) const { return columns_.Title(column); }
  void SetMinColumnWidth(int column, int pixels);

  // A press on a header that is not active only gives the focus to its parent. These two answer
  // whether anything changed.
  bool SetActive(bool active);
  bool ShowActiveMark(bool show);
  bool IsActive() const { return active_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Measure();
  // The columns' x: the header's own, plus what the list has scrolled sideways.
  int RightX() const;
  int ColumnsX(const QMouseEvent& event) const;
  QRect TitleRect(int column) const;
  void PaintTitle(QPainter& painter, int column) const;
  void PaintActiveMark(QPainter& painter) const;
  bool ChangeLook(bool& flag, bool value);
  void FinishDrag(int x);
  void FinishPress();

  HeaderWinX columns_;
  HeaderMsgHandler* handler_;
  bool clickable_;
  bool showActiveMark_;
  bool active_ = false;
  std::optional<HeaderWinX::Dividers> dragged_;
  std::optional<int> pressedColumn_;
  bool pressedShown_ = false;
  int scrolledX_ = 0;
};

}  // namespace nuvel
