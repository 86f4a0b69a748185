/*
 * Shows a text in a scroll area and paints it line by line, with its selection and a blinking
 * caret. Options become a font and layout rules; these go to the editor, whose layout decides the
 * lines, and the view then sets the scroll bars, scrolls, and repaints the lines that the editor
 * reports as changed. The top line and the horizontal offset follow the values of the scroll bars
 * and are brought up to date in the scroll handler, so scrolling here goes through the bars.
 */
#include "toolkit/text/text_view.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/text/fonts.h"
#include "toolkit/text/one_line.h"

namespace nuvel {
namespace {

constexpr int kSideMargin = 8;
constexpr int kTopMargin = 4;
constexpr int kDefaultTabSpacing = 8;
constexpr int kLeadingDivisor = 6;  // The air between lines, as a part of the font's height.
constexpr int kMinCaretWidth = 2;
constexpr int kBlinksBeforeRest = 20;  // Even, so that the caret rests showing.

// Capped before the cast, since converting a double that an int cannot hold is undefined.
int Pixels(double x) { return static_cast<int>(std::min(std::round(x), 1e9)); }

}  // namespace

TextView::TextView(QWidget* parent, bool readOnly, bool wordWrap, const TextOptions& options)
    : QAbstractScrollArea(parent), readOnly_(readOnly), wordWrap_(wordWrap), options_(options) {
  if (readOnly) setFrameShape(NoFrame);
  // A bar that came and went would change the width that the lines are broken at.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Qt does not clear the background then; paintEvent fills it itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  Refont();
}

void TextView::SetText(TextBuf* text) {
  editor_.SetText(text);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  ShowChanges(CaretHider::Scroll::Stay);
}

void TextView::SetWordWrap(bool wordWrap) {
  if (std::exchange(wordWrap_, wordWrap) != wordWrap) Relayout(editor_.Layout().Rules());
}

void TextView::SetDisplayOptions(const TextOptions& options) {
  options_ = options;
  Refont();
}

void TextView::Refont() {
  // Without kerning and ligatures, a line is as wide as its characters together.
  font_ = CreateFont(options_.font);
  font_.setKerning(false);
  font_.setStyleStrategy(QFont::PreferNoShaping);
  const QFontMetricsF metrics(font_);
  const int height = Pixels(std::ceil(metrics.height()));
  // A height of 18 gives lines of 21, and half of the 3 extra pixels, rounded down to 1, goes
  // above the text.
  lineHeight_ = std::max(1, height + height / kLeadingDivisor);
  baseline_ = (lineHeight_ - height) / 2 + Pixels(metrics.ascent());
  charWidth_ = AverageCharWidthOf(font_);

  LayoutRules rules;
  // Measured through the same mapping that DrawLineText draws with, so the layout's places match
  // what is on the screen.
  for (size_t c = 0; c < rules.charWidths.size(); ++c) {
    rules.charWidths[c] = metrics.horizontalAdvance(DisplayChar(static_cast<char>(c)));
  }
  // In a fixed font the stops must fall on its columns, which need not be whole pixels.
  const bool fixedPitch = rules.charWidths['i'] == rules.charWidths['W'];
  const double column = fixedPitch ? std::max(1.0, rules.charWidths['i']) : charWidth_;
  rules.tabStopWidth =
      column * (options_.tabSpacing > 0 ? options_.tabSpacing : kDefaultTabSpacing);
  rules.wrapLimit = options_.wrapLimit;
  rules.quoteMarkers = options_.quoteMarkers;
  Relayout(std::move(rules));
}

void TextView::Relayout(LayoutRules rules) {
  const int width = TextArea().width();
  rules.wrapWidth = wordWrap_ && width > 0 ? width : LayoutRules().wrapWidth;
  // The first byte on view is remembered, since its line number may change with the breaks.
  // ShowChanges has to set the new scroll range before ScrollToLine, or the bar would hold the
  // value within the old one.
  const int topOffset = editor_.Layout().OffsetOf({topLine_, 0});
  editor_.SetRules(std::move(rules));
  ShowChanges(CaretHider::Scroll::Stay);
  ScrollToLine(editor_.Layout().PosOf(topOffset).line);
  viewport()->update();
}

int TextView::VisibleLines() const {
  return std::max(1, (viewport()->height() - kTopMargin) / lineHeight_);
}

// Leaves one line of the old page in view, where more than one fits.
int TextView::PageStep() const { return std::max(1, VisibleLines() - 1); }

QRect TextView::TextArea() const {
  return {kSideMargin, kTopMargin, std::max(0, viewport()->width() - 2 * kSideMargin),
          VisibleLines() * lineHeight_};
}

int TextView::LineTop(int line) const { return kTopMargin + (line - topLine_) * lineHeight_; }

int TextView::TextLeft() const { return kSideMargin - horizontalOffset_; }

QRect TextView::CaretRect(TextPos pos) const {
  const int width = std::max(kMinCaretWidth, charWidth_ / 4);
  return {TextLeft() + Pixels(editor_.Layout().XOf(pos)) - width / 2, LineTop(pos.line), width,
          lineHeight_};
}

TextPos TextView::PosAt(const QPoint& point) const {
  const int line = topLine_ + std::max(0, point.y() - kTopMargin) / lineHeight_;
  if (line > editor_.Layout().LastLine()) return editor_.EndOfText();
  return editor_.Layout().PosAt(line, point.x() - TextLeft());
}

void TextView::ScrollToLine(int line) { verticalScrollBar()->setValue(line); }

void TextView::UpdateScrollBars() {
  const TextLayout& layout = editor_.Layout();
  // A text that fits has nothing to scroll; a longer one scrolls until its last line is on top.
  const bool fits = layout.LineCount() <= VisibleLines();
  verticalScrollBar()->setRange(0, fits ? 0 : layout.LastLine());
  verticalScrollBar()->setPageStep(PageStep());

  // The caret may stand behind blanks, which a line's width leaves out.
  const double widest = std::max(layout.WidestLine(), wordWrap_ ? 0 : layout.XOf(editor_.Caret()));
  const int width = TextArea().width();
  horizontalScrollBar()->setRange(0, std::max(0, Pixels(widest) - width));
  horizontalScrollBar()->setSingleStep(charWidth_);
  horizontalScrollBar()->setPageStep(std::max(1, width - charWidth_));
}

void TextView::scrollContentsBy(int, int) {
  // Both are moves of the content: when the bar goes from 10 to 13, lines is -3 and the picture
  // moves up by three lines. A move of a whole window or more leaves no line to reuse.
  const int lines = topLine_ - verticalScrollBar()->value();
  const int pixels = horizontalOffset_ - horizontalScrollBar()->value();
  topLine_ -= lines;
  horizontalOffset_ -= pixels;
  if (std::abs(lines) >= VisibleLines()) return viewport()->update();
  const QRect band(0, kTopMargin, viewport()->width(), TextArea().height());
  viewport()->scroll(pixels, lines * lineHeight_, band);
}

void TextView::ShowChanges(CaretHider::Scroll scroll) {
  // The order matters: scrolling to the caret needs the new ranges, and repainting turns lines
  // into pixels by the top line, which scrolling may have changed.
  UpdateScrollBars();
  if (scroll == CaretHider::Scroll::ToCaret) EnsureCaretVisible();
  if (const auto lines = editor_.TakeChangedLines()) RepaintLines(*lines);
  RestartBlinking();
}

void TextView::EnsureCaretVisible() {
  const int line = editor_.Caret().line;
  ScrollToLine(std::clamp(topLine_, line - (VisibleLines() - 1), line));
  const int x = Pixels(editor_.Layout().XOf(editor_.Caret()));
  horizontalScrollBar()->setValue(std::clamp(horizontalOffset_, x - TextArea().width(), x));
}

void TextView::RepaintLines(LineRange lines) {
  const int first = std::max(lines.first, topLine_);
  // This also brings kToBottom down to a line in the window.
  const int last = std::min(lines.last, topLine_ + VisibleLines() - 1);
  if (first > last) return;
  viewport()->update(0, LineTop(first), viewport()->width(), (last - first + 1) * lineHeight_);
}

void TextView::RestartBlinking() {
  // The flash time covers on and off together, so each phase takes half: 1000 ms gives 500. An
  // even blink count shows the caret, so without a ticker the count of 0 keeps it steady.
  const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  blinks_ = 0;
  blinker_.reset();
  if (readOnly_ || !hasFocus() || period <= 0) return;
  viewport()->update(CaretRect(editor_.Caret()));
  blinker_ = Clock::Get().StartTicker(period, [this] { Blink(); });
}

void TextView::Blink() {
  viewport()->update(CaretRect(editor_.Caret()));
  if (++blinks_ == kBlinksBeforeRest) blinker_.reset();
}

void TextView::resizeEvent(QResizeEvent* event) {
  // Breaks depend on the width alone, and just with word wrap; a new height needs no more than new
  // scroll ranges.
  if (wordWrap_ && event->oldSize().width() != event->size().width()) {
    Relayout(editor_.Layout().Rules());
  }
  UpdateScrollBars();
  // The horizontal bar must not come up over the line that is being typed.
  if (!readOnly_ && editor_.Caret().line == topLine_ + VisibleLines()) EnsureCaretVisible();
  viewport()->update();
}

void TextView::focusInEvent(QFocusEvent*) {
  // Selection and caret are painted just while the view has the focus, so their lines look
  // different now.
  RepaintLines(editor_.SelectedLines());
  RestartBlinking();
}

void TextView::focusOutEvent(QFocusEvent*) {
  RepaintLines(editor_.SelectedLines());
  RestartBlinking();
}

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().base());
  painter.setFont(font_);
  const int end = std::min(topLine_ + VisibleLines(), editor_.Layout().LineCount());
  for (int line = topLine_; line < end; ++line) {
    const QRect band(0, LineTop(line), viewport()->width(), lineHeight_);
    // Lines outside the region are skipped; a blink, for one, asks for no more than the caret's
    // rectangle.
    if (event->region().intersects(band)) PaintLine(painter, line);
  }
}

void TextView::PaintLine(QPainter& painter, int line) const {
  const bool quoted = editor_.Layout().Lines()[line].quoted;
  painter.setPen(ToQt(quoted ? options_.quotedColor : options_.normalColor));
  DrawLineText(painter, line);
  if (!hasFocus()) return;
  if (editor_.HasSelection()) {
    PaintSelection(painter, line);
  } else if (line == editor_.Caret().line && blinks_ % 2 == 0 && editor_.Text()) {
    painter.fillRect(CaretRect(editor_.Caret()), readOnly_ ? palette().mid() : palette().text());
  }
}

void TextView::PaintSelection(QPainter& painter, int line) const {
  const TextLayout& layout = editor_.Layout();
  const TextPos first = editor_.SelectionStart();
  const TextPos last = editor_.SelectionEnd();
  if (line < first.line || line > last.line) return;
  const int left = line == first.line ? Pixels(layout.XOf(first)) : 0;
  // A line selected past its end gets half a character more, so that the line end shows as
  // selected even on an empty line: with a character width of 8, a band of 4.
  const int right = line == last.line ? Pixels(layout.XOf(last))
                                      : Pixels(layout.XOf(layout.EndOfLine(line))) + charWidth_ / 2;
  const QRect band =
      QRect(TextLeft() + left, LineTop(line), right - left, lineHeight_) & viewport()->rect();
  // The line is drawn a second time, clipped to the band, so glyphs keep their places and can
  // change colour partway at its edges. Restoring keeps the clip and the pen from the lines that
  // follow.
  painter.save();
  painter.setClipRect(band);
  painter.fillRect(band, palette().brush(QPalette::Active, QPalette::Highlight));
  painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
  DrawLineText(painter, line);
  painter.restore();
}

// Draws the runs between the tabs, and of a long line only what is in the window.
void TextView::DrawLineText(QPainter& painter, int line) const {
  const LayoutRules& rules = editor_.Layout().Rules();
  QString run;
  double runX = 0;
  const auto flush = [&] {
    painter.drawText(QPointF(TextLeft() + runX, LineTop(line) + baseline_), std::exchange(run, {}));
  };
  double x = 0;
  for (const char c : editor_.Layout().LineText(line)) {
    if (TextLeft() + x > viewport()->width()) break;
    x = rules.Advance(x, c);
    // A tab, or a character well to the left of the window, moves the start of the next run. With
    // the text's left at 8 and a stop at 64, what follows the tab is drawn at 72.
    if (c == '\t' || TextLeft() + x < -charWidth_) {
      if (!run.isEmpty()) flush();
      runX = x;
    } else {
      run += DisplayChar(c);
    }
  }
  flush();
}

}  // namespace nuvel
