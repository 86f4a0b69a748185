/*
 * Registers the text commands of the Edit menu and carries them out. Edits go through a
 * CaretHider, and clipboard copies start from the current selection. Find, Find Next and Copy URL
 * differ in what they look for, but share SelectMatch, which runs the search and selects what it
 * finds. The Find dialog comes back into FindString through BigEditFindDlg, so its text is also
 * the one for Find Next.
 */
#include "core/base/message_box.h"
#include "core/files/file.h"
#include "platform/system/charset.h"
#include "platform/system/regexp.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/file_dialog.h"
#include "toolkit/dialogs/find_dlg.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

constexpr int kFindTextLimit = 100;
constexpr std::string_view kCopyUrlCaption = "Copy URL";

// Keeps a reference to the edit, so it must not outlive it; Find runs it modally and drops it at
// once.
class BigEditFindDlg : public FindDlg {
 public:
  BigEditFindDlg(BigEdit& edit, std::string_view startText)
      : FindDlg(&edit, LoadResString(IDS_FIND), startText, kFindTextLimit), edit_(edit) {}

 private:
  bool Search(bool fromStart, const std::string& text) override {
    return edit_.FindString(fromStart, text);
  }

  BigEdit& edit_;
};

}  // namespace

void BigEdit::AddTextCommands() {
  // Cut and Delete need an editable text and a selection. Copy and Rot13 need the selection alone,
  // so they also work in a read-only window.
  AddCommands(this, {
                        {CM_EDITUNDO, nullptr, kNever},
                        {CM_EDITCUT, &BigEdit::Cut, &BigEdit::CanCut},
                        {CM_EDITCOPY, &BigEdit::Copy, &BigEdit::HasSelection},
                        {CM_EDITPASTE, &BigEdit::Paste, &BigEdit::IsEditable},
                        {CM_EDITDELETE, &BigEdit::Delete, &BigEdit::CanCut},
                        {CM_SELECTALL, &BigEdit::SelectAll},
                        {CM_ROT13, &BigEdit::Rot13, &BigEdit::HasSelection},
                        {CM_INSERTTEXTFILE, &BigEdit::InsertTextFile, &BigEdit::IsEditable},
                        {CM_EDITFIND, &BigEdit::Find},
                        {CM_EDITFINDNEXT, &BigEdit::FindNext, &BigEdit::CanFindNext},
                        {CM_COPYURL, &BigEdit::CopyUrl},
                    });
}

void BigEdit::Cut() {
  // Copy needs the selection that Delete then removes.
  Copy();
  Delete();
}

void BigEdit::Copy() {
  const TextRange selection = Editor().Selection();
  Editor().Text()->CopyToClipboard(selection.position, selection.length);
}

// Insert is handed a function that works on the buffer; InsertTextFile passes a lambda for the
// same purpose.
void BigEdit::Paste() { CaretHider(*this)->Insert(&TextBuf::PasteFromClipboard); }

void BigEdit::Delete() { CaretHider(*this)->Delete(); }

void BigEdit::SelectAll() { CaretHider(*this, CaretHider::Scroll::Stay)->SelectAll(); }

void BigEdit::Rot13() { CaretHider(*this, CaretHider::Scroll::Stay)->Rot13(); }

// The folder is remembered only once a file from it was read: the next dialog should not open
// where nothing could be.
void BigEdit::InsertTextFile() {
  FileDlgData data(OFN_FILEMUSTEXIST, kTextFilesFilter, SettingId::DirectoriesFiles);
  if (YFileOpenDialog(this, data, IDS_INSERT_TEXT_FILE).Execute() != IDOK) return;
  const File file(data.GetFileName(), OpenMode::Read);
  // A file that exists can still fail to open, for instance for lack of rights. Nothing is
  // inserted then.
  if (!file.IsOpen()) {
    MessageBoxFmt(MB_ICONEXCLAMATION, LoadResString(IDS_INSERT_TEXT_FILE),
                  "Unable to open file \"%s\".", PathForDisplay(data.GetFileName()));
    return;
  }
  CaretHider(*this)->Insert(
      [&](TextBuf& text, int position) { return text.InsertFile(position, file); });
  data.Remember();
}

void BigEdit::Find() { BigEditFindDlg(*this, findText_).RunModal(); }

void BigEdit::FindNext() { FindString(false, findText_); }

bool BigEdit::FindString(bool fromStart, const std::string& text) {
  // Kept even if nothing is found. From FindNext, text is findText_ itself, and the assignment
  // changes nothing.
  findText_ = text;
  const int start = fromStart ? 0 : Editor().CaretOffset();
  if (SelectMatch([&](const TextBuf& shown) { return shown.FindText(start, text); })) return true;
  MessageBoxId(MB_OK, IDS_FIND, IDS_UNABLE_TO_FIND, text);
  return false;
}

void BigEdit::CopyUrl() {
  const std::string& patternText = GetStringSetting(SettingId::ArticleURLPattern);
  const TRegexp pattern(patternText);
  const int start = Editor().CaretOffset();
  if (!pattern.IsValid()) {
    MessageBoxFmt(MB_OK, kCopyUrlCaption, "The URL Pattern \"%.400s\" is invalid.", patternText);
  } else if (SelectMatch([&](const TextBuf& shown) { return shown.FindPattern(start, pattern); })) {
    // Copies the selection, which SelectMatch has just set to the URL.
    Copy();
  } else {
    MessageBoxText(MB_OK, kCopyUrlCaption, "Unable to find a URL.");
  }
}

bool BigEdit::SelectMatch(const std::function<std::optional<TextRange>(const TextBuf&)>& search) {
  // Ends with this method, so before a caller shows its message.
  const HourGlass waiting;
  // There may be no text, which counts as no match.
  const std::optional<TextRange> match = Editor().Text() ? search(*Editor().Text()) : std::nullopt;
  if (match) CaretHider(*this)->Select(*match);
  return match.has_value();
}

}  // namespace nuvel
