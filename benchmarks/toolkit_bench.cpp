/*
 * Times key presses, repaints and text layout in ListBrowser and BigEdit to show how they grow
 * with the size of the content. Each suite runs one measuring function on small and on large input
 * and reports the ratio of the two times along with a limit. The application and the workspace are
 * created first in a suite, so that they exist before the first widget and outlive the last.
 */
#include <QtTest/qtestkeyboard.h>

#include "benchmarks/bench.h"
#include "benchmarks/offscreen_application.h"
#include "support/engine/workspace.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/lists/list_browser.h"
#include "toolkit/text/big_edit.h"

namespace nuvel::bench {
namespace {

constexpr int kRuns = 201;
constexpr QSize kWindowSize(780, 560);

// From the key until it is painted.
double KeySeconds(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // keyClick delivers the press and the release straight to the widget. The paint they ask for may
  // still be pending then, so processEvents carries it out within the measured time.
  return Seconds([&] {
    QTest::keyClick(&widget, key, modifiers);
    QCoreApplication::processEvents();
  });
}

// Its rows are all as long, whatever their number.
class Rows : public ListIterator, public ListPainter {
 public:
  explicit Rows(int count) : count_(count) {}

  int GetCount() const override { return count_; }
  void DrawRow(QPainter& painter, int row, RowState, const QRect& rowRect, const QRect&) override {
    // Starting at 1,000,000 keeps seven digits: row 0 ends in 1000000 and row 499,999 in 1499999.
    DrawText(painter, rowRect, "comp.lang.example." + std::to_string(1'000'000 + row));
  }

 private:
  int count_;
};

struct ListTimes {
  double repaint;
  double pageDown;
  double jumpToEnd;
};

ListTimes MeasureList(int count) {
  Rows rows(count);
  ListBrowser list(nullptr, &rows, &rows);
  list.resize(kWindowSize);
  ShowActive(list);
  const auto keyFrom = [&](int row, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return Median(kRuns, [&] {
      // Going to row 0 first makes the next line a real move when the run starts from the middle.
      // The events are drained before the clock starts, so that it sees the work of the key alone.
      list.SetCurrent(0, false);
      list.SetCurrent(row, false);
      QCoreApplication::processEvents();
      return KeySeconds(list, key, modifiers);
    });
  };
  const double pageDown = keyFrom(count / 2, Qt::Key_PageDown, {});
  const double jumpToEnd = keyFrom(0, Qt::Key_End, Qt::ControlModifier);
  return {MedianSeconds(kRuns, [&] { list.viewport()->repaint(); }), pageDown, jumpToEnd};
}

void RunListSuite() {
  const OffscreenApplication application;
  const Workspace workspace;
  const ListTimes small = MeasureList(500);
  const ListTimes large = MeasureList(500'000);
  ReportRatio("List repaint, 500,000 rows against 500", large.repaint, small.repaint, 1.5);
  ReportRatio("List page down, 500,000 rows against 500", large.pageDown, small.pageDown, 1.5);
  ReportRatio("List jump to the end, 500,000 rows against 500", large.jumpToEnd, small.jumpToEnd,
              1.5);
}

// Leaves room for one more character.
TextBuf Prose(int length, std::string_view lineEnd) {
  const std::string line = "The quick brown fox jumps over the lazy dog, and runs far away.";
  std::string text;
  while (std::ssize(text) < length) text += line + std::string(lineEnd);
  TextBuf buffer;
  // For a length of 600, 597 bytes of text and the line end make 599, so the one character that
  // MeasureText types brings it to exactly 600.
  buffer.Append(text.substr(0, length - 3) + "\r\n");
  return buffer;
}

struct TextTimes {
  double typing;
  double layout;
};

TextTimes MeasureText(TextBuf text) {
  BigEdit edit(nullptr, false, true, TextOptions::FromSettings(false, 0));
  edit.SetText(&text);
  edit.resize(kWindowSize);
  ShowActive(edit);
  const double typing = Median(kRuns, [&] {
    const double seconds = KeySeconds(edit, Qt::Key_X);
    // Takes the typed character out again, outside the returned time, so that each run starts with
    // the same text and a full buffer has room for the next key.
    KeySeconds(edit, Qt::Key_Backspace);
    return seconds;
  });
  return {typing, MedianSeconds(kRuns, [&] { edit.SetText(&text); })};
}

void RunTextSuite() {
  const OffscreenApplication application;
  const Workspace workspace;
  const TextTimes fewLines = MeasureText(Prose(600, "\r\n"));
  const TextTimes shortParagraph = MeasureText(Prose(600, " "));
  const TextTimes lines = MeasureText(Prose(TextBuf::kMaxLength, "\r\n"));
  const TextTimes paragraph = MeasureText(Prose(TextBuf::kMaxLength, " "));
  ReportRatio("Typing, 60,000 bytes against 600", lines.typing, fewLines.typing, 2);
  ReportRatio("Typing, one paragraph of 60,000 bytes against one of 600", paragraph.typing,
              shortParagraph.typing, 2);
  ReportRatio("Layout of 60,000 bytes, one paragraph against short lines", paragraph.layout,
              lines.layout, 3);
}

const Suite listSuite("list", RunListSuite);
const Suite textSuite("text", RunTextSuite);

}  // namespace
}  // namespace nuvel::bench
