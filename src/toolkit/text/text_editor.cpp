/*
 * Keeps a caret and an anchor as line and column in a layout of the text, and turns edits into
 * changes of the bytes followed by a new layout of the part they touch. Such places hold just for
 * the current layout, so what has to outlive a change is carried across as a byte offset. Edits
 * and moves widen one pending range of lines, which the caller takes to know what to repaint.
 */
#include "toolkit/text/text_editor.h"

#include <algorithm>
#include <utility>

#include "core/base/strings.h"

namespace nuvel {

void TextEditor::SetText(TextBuf* text) {
  text_ = text;
  // The flag takes effect at the next layout, so it is cleared first; one left from the previous
  // text could add an empty line.
  layout_.SetOpenEnd(false);
  layout_.Layout(Bytes(), layout_.Rules());
  anchor_ = caret_ = {};
  NoteChanged({0, LineRange::kToBottom});
}

void TextEditor::SetRules(LayoutRules rules) {
  const int anchor = layout_.OffsetOf(anchor_);
  const int caret = CaretOffset();
  layout_.Layout(Bytes(), std::move(rules));
  anchor_ = layout_.PosOf(anchor);
  caret_ = layout_.PosOf(caret);
  NoteChanged({0, LineRange::kToBottom});
}

std::optional<LineRange> TextEditor::TakeChangedLines() { return std::exchange(changed_, {}); }

void TextEditor::NoteChanged(LineRange lines) {
  const LineRange before = changed_.value_or(lines);
  changed_ = {std::min(before.first, lines.first), std::max(before.last, lines.last)};
}

TextRange TextEditor::Selection() const {
  const int start = layout_.OffsetOf(SelectionStart());
  return {start, layout_.OffsetOf(SelectionEnd()) - start};
}

void TextEditor::MoveCaret(TextPos pos, bool extend) {
  // Noted before the caret moves. Extending changes just the lines between the old and the new
  // caret; otherwise the whole old selection loses its highlight.
  NoteChanged(extend ? LineRange{caret_.line, caret_.line} : SelectedLines());
  NoteChanged({pos.line, pos.line});
  caret_ = pos;
  if (!extend) anchor_ = pos;
}

void TextEditor::Select(TextRange range) {
  MoveCaret(layout_.PosOf(range.position), false);
  MoveCaret(layout_.PosOf(range.position + range.length), true);
}

void TextEditor::SelectAll() {
  MoveCaret({}, false);
  MoveCaret(EndOfText(), true);
}

void TextEditor::SelectWord() {
  constexpr std::string_view kBlanks = " \t";
  const TextPos caret = caret_;
  const std::string_view line = layout_.LineText(caret.line);
  // Without a blank before the caret the search gives npos, and adding 1 wraps to 0, the line's
  // start. In "ab cd" with the caret at 4, the blank at 2 gives a word from 3 to 5.
  const size_t start = line.substr(0, caret.column).find_last_of(kBlanks) + 1;
  const size_t end = std::min(line.find_first_of(kBlanks, caret.column), line.size());
  MoveCaret({caret.line, static_cast<int>(start)}, false);
  MoveCaret({caret.line, static_cast<int>(end)}, true);
}

TextPos TextEditor::LinesAway(int lines) const {
  return layout_.PosAt(std::clamp(caret_.line + lines, 0, layout_.LastLine()), layout_.XOf(caret_));
}

TextPos TextEditor::NextChar(int direction) const {
  if (direction < 0) {
    if (caret_.column > 0) return {caret_.line, caret_.column - 1};
    return caret_.line > 0 ? layout_.EndOfLine(caret_.line - 1) : caret_;
  }
  if (caret_ < layout_.EndOfLine(caret_.line)) return {caret_.line, caret_.column + 1};
  return caret_.line < layout_.LastLine() ? TextPos{caret_.line + 1, 0} : caret_;
}

TextPos TextEditor::NextWord(int direction) const {
  return text_ ? layout_.PosOf(text_->WordBoundary(direction, CaretOffset())) : caret_;
}

void TextEditor::Insert(const Insertion& insertion) {
  if (!text_) return;
  // Taken from before the selection goes: an unfinished last line may lose its caret's place.
  const int offset = HasSelection() ? Selection().position : CaretOffset();
  if (HasSelection()) Remove(Selection());
  AfterEdit(offset, 0, insertion(*text_, offset));
}

void TextEditor::Type(char c) {
  Insert([c](TextBuf& text, int position) {
    return c == '\r' || c == '\n' ? text.InsertNewline(position) : text.InsertChar(position, c);
  });
}

void TextEditor::Backspace() {
  if (HasSelection()) return Remove(Selection());
  const std::string_view before = Bytes().substr(0, CaretOffset());
  // A CRLF pair goes as a whole, so that no lone CR stays behind.
  const int length = before.ends_with(kCrLf) ? 2 : 1;
  if (!before.empty()) Remove({CaretOffset() - length, length});
}

void TextEditor::Delete() {
  if (HasSelection()) return Remove(Selection());
  const int length = Bytes().substr(CaretOffset()).starts_with(kCrLf) ? 2 : 1;
  if (caret_ < EndOfText()) Remove({CaretOffset(), length});
}

void TextEditor::Rot13() {
  if (!HasSelection()) return;
  const TextRange range = Selection();
  const int anchor = layout_.OffsetOf(anchor_);
  const int caret = CaretOffset();
  text_->Rot13(range.position, range.length);
  NoteChanged(layout_.Relayout(Bytes(), range.position, range.length, range.length));
  anchor_ = layout_.PosOf(anchor);
  caret_ = layout_.PosOf(caret);
}

void TextEditor::Remove(TextRange range) {
  text_->Delete(range.position, range.length);
  AfterEdit(range.position, range.length, 0);
}

void TextEditor::AfterEdit(int offset, int removed, int inserted) {
  const int caret = offset + inserted;
  const bool reachesEnd = caret == text_->Length();
  // Behind the last line end there is no line for the caret to stand on, until it has an end too.
  // An unfinished last line that the user emptied keeps its place without one: nobody typed it.
  if (inserted > 0 && reachesEnd && Bytes().ends_with('\n')) {
    // The caret offset was fixed above, so this line end lies behind the caret and gives it a line
    // to stand on.
    inserted += text_->InsertNewline(caret);
  }
  // A caret that is still at the end had nothing added behind it, so a text ending in a line end
  // needs the open line. Edits elsewhere leave the flag alone.
  if (reachesEnd) layout_.SetOpenEnd(caret == text_->Length());
  // The caret and anchor still belong to the old layout here; the last call notes the new line.
  NoteChanged(SelectedLines());
  NoteChanged(layout_.Relayout(Bytes(), offset, removed, inserted));
  anchor_ = caret_ = layout_.PosOf(caret);
  NoteChanged(SelectedLines());
}

}  // namespace nuvel
