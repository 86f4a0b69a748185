#pragma once

#include <QAbstractScrollArea>
#include <memory>

#include "platform/system/clock.h"
#include "toolkit/text/text_editor.h"
#include "toolkit/text/text_options.h"

namespace nuvel {

// Paints and scrolls the text, the selection and the caret of a TextEditor.
class TextView : public QAbstractScrollArea {
 public:
  // The text is not owned. Set it again after changing it, and set another or none before it goes.
  void SetText(TextBuf* text);
  void SetWordWrap(bool wordWrap);
  bool IsWordWrap() const { return wordWrap_; }
  void SetDisplayOptions(const TextOptions& options);
  bool IsReadOnly() const { return readOnly_; }

  const TextEditor& Editor() const { return editor_; }
  int TopLine() const { return topLine_; }
  // Whole lines only.
  int VisibleLines() const;
  // Where the caret would stand at this position, in the viewport.
  QRect CaretRect(TextPos pos) const;

 protected:
  // The only way to change the editor. When it ends, what has changed is repainted and the caret
  // shows at its new place.
  class CaretHider {
   public:
    enum class Scroll { Stay, ToCaret };

    explicit CaretHider(TextView& view, Scroll scroll = Scroll::ToCaret)
        : view_(view), scroll_(scroll) {}
    ~CaretHider() { view_.ShowChanges(scroll_); }
    CaretHider(const CaretHider&) = delete;
    CaretHider& operator=(const CaretHider&) = delete;

    TextEditor* operator->() const { return &view_.editor_; }

   private:
    TextView& view_;
    Scroll scroll_;
  };

  TextView(QWidget* parent, bool readOnly, bool wordWrap, const TextOptions& options);

  int PageStep() const;
  void ScrollToLine(int line);
  // Below the last line lies the end of the text.
  TextPos PosAt(const QPoint& point) const;
  // The whole lines, inside the margins.
  QRect TextArea() const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Refont();
  void Relayout(LayoutRules rules);
  void UpdateScrollBars();
  void ShowChanges(CaretHider::Scroll scroll);
  void EnsureCaretVisible();
  void RepaintLines(LineRange lines);
  void RestartBlinking();
  void Blink();

  int LineTop(int line) const;
  int TextLeft() const;
  void PaintLine(QPainter& painter, int line) const;
  void PaintSelection(QPainter& painter, int line) const;
  void DrawLineText(QPainter& painter, int line) const;

  bool readOnly_;
  bool wordWrap_;
  TextOptions options_;
  TextEditor editor_;
  QFont font_;
  int lineHeight_ = 1;
  int baseline_ = 0;
  int charWidth_ = 1;
  int topLine_ = 0;
  int horizontalOffset_ = 0;
  std::unique_ptr<Ticker> blinker_;
  int blinks_ = 0;
};

}  // namespace nuvel
