#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "core/text/text_buf.h"
#include "toolkit/text/text_layout.h"

namespace nuvel {

// A laid-out text with a caret and a selection, and the edits on it. Without a text it is empty
// and nothing changes it.
class TextEditor {
 public:
  // Puts bytes into the text at a position, and returns how many.
  using Insertion = std::function<int(TextBuf& text, int position)>;

  // The text is not owned, and nobody else may change it while it is set.
  void SetText(TextBuf* text);
  const TextBuf* Text() const { return text_; }
  // The caret and the selection stay where they are in the text.
  void SetRules(LayoutRules rules);
  const TextLayout& Layout() const { return layout_; }
  // The lines that have come to look different since the last call.
  std::optional<LineRange> TakeChangedLines();

  TextPos Caret() const { return caret_; }
  int CaretOffset() const { return layout_.OffsetOf(caret_); }
  TextPos SelectionStart() const { return std::min(anchor_, caret_); }
  TextPos SelectionEnd() const { return std::max(anchor_, caret_); }
  TextRange Selection() const;
  bool HasSelection() const { return Selection().length > 0; }
  LineRange SelectedLines() const { return {SelectionStart().line, SelectionEnd().line}; }

  // With `extend`, the selection's other end stays.
  void MoveCaret(TextPos pos, bool extend);
  void Select(TextRange range);
  void SelectAll();
  void SelectWord();

  // Places to move the caret to.
  TextPos EndOfText() const { return layout_.EndOfLine(layout_.LastLine()); }
  TextPos LinesAway(int lines) const;
  TextPos NextChar(int direction) const;
  TextPos NextWord(int direction) const;

  // Replaces the selection, and puts the caret behind what was inserted.
  void Insert(const Insertion& insertion);
  // CR and LF each become a line end.
  void Type(char c);
  // These two delete the selection when there is one.
  void Backspace();
  void Delete();
  void Rot13();

 private:
  std::string_view Bytes() const { return text_ ? text_->Text() : std::string_view(); }
  void Remove(TextRange range);
  void AfterEdit(int offset, int removed, int inserted);
  void NoteChanged(LineRange lines);

  TextBuf* text_ = nullptr;
  TextLayout layout_;
  TextPos anchor_;
  TextPos caret_;
  std::optional<LineRange> changed_;
};

}  // namespace nuvel
