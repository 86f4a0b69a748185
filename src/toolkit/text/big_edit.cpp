/*
 * Turns keys, input-method text and mouse moves into scrolling, caret moves and edits. A key is
 * first looked up among the commands; failing that, ScrollKey gets it in a read-only window, and
 * CaretKey and then EditingKey in an editable one. Editor() is used here for reading, while
 * changes go through a CaretHider. Dragging shares selecting_, pointer_ and autoScroller_ between
 * the mouse handlers: a press begins it, moves store the pointer, and the release ends it.
 */
#include "toolkit/text/big_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "core/settings/settings.h"
#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

constexpr int kAutoScrollMs = 25;

struct KeyCommand {
  Qt::KeyboardModifier modifier;
  Qt::Key key;
  CommandId command;
};

constexpr KeyCommand kKeyCommands[] = {
    {Qt::ControlModifier, Qt::Key_A, CM_SELECTALL},
    {Qt::ControlModifier, Qt::Key_C, CM_EDITCOPY},
    {Qt::ControlModifier, Qt::Key_F, CM_EDITFIND},
    {Qt::ControlModifier, Qt::Key_G, CM_EDITFINDNEXT},
    {Qt::ControlModifier, Qt::Key_R, CM_ROT13},
    {Qt::ControlModifier, Qt::Key_U, CM_COPYURL},
    {Qt::ControlModifier, Qt::Key_V, CM_EDITPASTE},
    {Qt::ControlModifier, Qt::Key_X, CM_EDITCUT},
    {Qt::ControlModifier, Qt::Key_Insert, CM_EDITCOPY},
    {Qt::ShiftModifier, Qt::Key_Insert, CM_EDITPASTE},
    {Qt::ShiftModifier, Qt::Key_Delete, CM_EDITCUT},
};

std::optional<CommandId> CommandOf(const QKeyEvent& event) {
  // Keys on the keypad carry a modifier of their own, and without this Ctrl+Insert there would
  // match no row. The rest must match exactly, so Ctrl+Shift+C is not a copy.
  const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  for (const KeyCommand& row : kKeyCommands) {
    if (row.key == event.key() && modifiers == row.modifier) {
      return row.command;
    }
  }
  return std::nullopt;
}

// Takes one byte of converted text. The cast matters where char is signed: 0xE9 would be -23 there
// and count as a control character, but as unsigned it is 233.
bool IsTypable(char c) {
  constexpr char kDelete = 0x7F;
  return c == '\t' || c == '\r' || c == '\n' ||
         (static_cast<unsigned char>(c) >= ' ' && c != kDelete);
}

// -1 below the range, 1 above it.
int SideOf(int value, int low, int high) { return value < low ? -1 : value > high ? 1 : 0; }

}  // namespace

BigEdit::BigEdit(QWidget* parent, bool readOnly, bool wordWrap, const TextOptions& options)
    : TextView(parent, readOnly, wordWrap, options) {
  setObjectName("BigEdit");
  setAccessibleName(readOnly ? "Article text" : "Message text");
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  viewport()->setCursor(Qt::IBeamCursor);
  AddTextCommands();
}

bool BigEdit::event(QEvent* event) {
  // Tab is text here. Shift+Tab still leaves.
  if (event->type() == QEvent::KeyPress && IsEditable()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Caught before keyPressEvent, because QWidget::event uses Tab to move the focus.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      Type("\t");
      return true;
    }
  }
  return TextView::event(event);
}

void BigEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  // Commands come first, so Shift+Delete cuts instead of reaching the plain Delete of EditingKey.
  // A key that none of the branches uses is left unaccepted and goes on to the parent.
  if (const auto command = CommandOf(*event)) {
    Execute(*command);
  } else if (IsReadOnly()) {
    event->setAccepted(ScrollKey(event->key(), ctrl));
  } else {
    event->setAccepted(CaretKey(event->key(), ctrl, shift) || EditingKey(*event));
  }
}

bool BigEdit::ScrollKey(int key, bool ctrl) {
  QScrollBar& sideways = *horizontalScrollBar();
  // The top line that shows the end of the text at the bottom: 70 for 100 lines with 30 visible,
  // negative when the text is shorter than the window.
  const int lastPage = Editor().Layout().LineCount() - VisibleLines();
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      ScrollToLine(TopLine() + (key == Qt::Key_Up ? -1 : 1));
      return true;
    case Qt::Key_PageUp:
      ScrollToLine(TopLine() - PageStep());
      return true;
    case Qt::Key_PageDown:
      // With the setting on, Page Down at the end does nothing, but still counts as handled.
      if (TopLine() < lastPage || !GetIntSetting(SettingId::ArticlePageDownMode)) {
        ScrollToLine(TopLine() + PageStep());
      }
      return true;
    case Qt::Key_Home:
      ctrl ? ScrollToLine(0) : sideways.setValue(0);
      return true;
    case Qt::Key_End:
      ctrl ? ScrollToLine(lastPage) : sideways.setValue(sideways.maximum());
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      sideways.setValue(sideways.value() + (key == Qt::Key_Left ? -1 : 1) * sideways.singleStep());
      return true;
    default:
      return false;
  }
}

bool BigEdit::CaretKey(int key, bool ctrl, bool extend) {
  const TextEditor& editor = Editor();
  const int direction = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_PageUp ? -1 : 1;
  TextPos target;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      target = ctrl ? editor.NextWord(direction) : editor.NextChar(direction);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      target = ctrl ? editor.NextWord(direction) : editor.LinesAway(direction);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // View and caret move by the same number of lines, so the caret keeps its height in the
      // window except near the ends of the text.
      ScrollToLine(TopLine() + direction * PageStep());
      target = editor.LinesAway(direction * PageStep());
      break;
    case Qt::Key_Home:
      target = {ctrl ? 0 : editor.Caret().line, 0};
      break;
    case Qt::Key_End:
      target = ctrl ? editor.EndOfText() : editor.Layout().EndOfLine(editor.Caret().line);
      break;
    default:
      return false;
  }
  CaretHider(*this)->MoveCaret(target, extend);
  return true;
}

bool BigEdit::EditingKey(const QKeyEvent& event) {
  const bool chord = event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
  if (event.key() == Qt::Key_Delete) {
    Delete();
  } else if (event.key() == Qt::Key_Backspace) {
    CaretHider(*this)->Backspace();
  } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    Type("\n");
  } else if (!chord && !event.text().isEmpty() && IsTypable(FromQt(event.text()).front())) {
    Type(event.text());
  } else {
    return false;
  }
  return true;
}

// One CaretHider serves the whole text, and bytes that cannot be typed are dropped one by one.
// EditingKey tests just the first byte, so the rest is filtered here.
void BigEdit::Type(const QString& text) {
  const CaretHider editor(*this);
  for (const char c : FromQt(text)) {
    if (IsTypable(c)) editor->Type(c);
  }
}

void BigEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (IsEditable()) Type(event->commitString());
}

QVariant BigEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return TextView::inputMethodQuery(query);
  // CaretRect is relative to the viewport, while Qt asks for widget coordinates.
  return CaretRect(Editor().Caret()).translated(viewport()->pos());
}

void BigEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = true;
  CaretHider(*this, CaretHider::Scroll::Stay)
      ->MoveCaret(PosAt(event->pos()), event->modifiers().testFlag(Qt::ShiftModifier));
}

// selecting_ stays false, since the release of the first click cleared it, so a small move before
// the second release does not change the selected word.
void BigEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const CaretHider editor(*this, CaretHider::Scroll::Stay);
  editor->MoveCaret(PosAt(event->pos()), false);
  editor->SelectWord();
}

void BigEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_) return;
  pointer_ = event->pos();
  if (viewport()->rect().contains(pointer_)) {
    // Inside, moves alone drive the selection. Outside, the first move starts a ticker, and later
    // ones merely update pointer_, which the ticker reads.
    autoScroller_.reset();
    DragSelection();
  } else if (!autoScroller_) {
    DragSelection();
    autoScroller_ = Clock::Get().StartTicker(kAutoScrollMs, [this] { DragSelection(); });
  }
}

// With the pointer outside the window, each call also scrolls one step towards it.
void BigEdit::DragSelection() {
  const QRect window = viewport()->rect();
  const int down = SideOf(pointer_.y(), window.top(), window.bottom());
  const int right = SideOf(pointer_.x(), window.left(), window.right());
  // Stops scrolling down once the caret has reached the last line.
  if (down < 0 || Editor().Caret().line < Editor().Layout().LastLine()) {
    ScrollToLine(TopLine() + down);
  }
  QScrollBar& sideways = *horizontalScrollBar();
  sideways.setValue(sideways.value() + right * sideways.singleStep());

  // The position is looked up after scrolling, in the view as it now is. The pointer is pulled to
  // the edge of the text: y = 310 over an area ending at 299 counts as 299.
  const QRect area = TextArea();
  const QPoint inside(std::clamp(pointer_.x(), area.left(), area.left() + area.width()),
                      std::clamp(pointer_.y(), area.top(), area.bottom()));
  CaretHider(*this, CaretHider::Scroll::Stay)->MoveCaret(PosAt(inside), true);
}

void BigEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  // Without this the selection would go on growing after the button is up.
  autoScroller_.reset();
}

}  // namespace nuvel
