#pragma once

#include <QFontDialog>
#include <optional>

#include "core/settings/font_style.h"

namespace nuvel {

// Chooses a face, its style and its size.
class NewsFontDlg : public QFontDialog {
 public:
  enum class Faces { All, FixedPitchOnly };

  // The caption's string id is also the help context.
  NewsFontDlg(QWidget* parent, int captionId, const FontStyle& initial, Faces faces = Faces::All);

  // The chosen font, in black. None when the user cancels.
  std::optional<FontStyle> Execute();

 private:
  void HideWhatCannotBeStored();
  void SpreadSample();
  void WidenStyleList();
};

// One of the four font commands: edits its setting and tells the windows of the change.
void RunFontCommand(QWidget* parent, int command);

}  // namespace nuvel
