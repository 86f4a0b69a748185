#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "platform/desktop/help_file.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace nuvel {

inline constexpr const char* kHelpContents = "contents.md";

// One topic at a time, with a search beside it.
class HelpWindow : public QWidget {
 public:
  HelpWindow(HelpFile file, QWidget* owner);

  const HelpFile& File() const { return file_; }
  const HelpTopic* Shown() const { return trail_.empty() ? nullptr : trail_.back(); }
  void ShowTopic(const HelpTopic* topic);
  void OpenSearch();
  // A modal dialog takes input from every window but its own, so while one asks for help, the help
  // window belongs to it; when it goes, the help window stays on its own where it was.
  void LendTo(QWidget* dialog);
  // Places the window with its frame wholly in `room`, taking the frame to be `decoration` until
  // the window manager has framed the window, and then the frame as it is.
  void PlaceWithin(const QRect& room, const QMargins& decoration);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLayout* MakeButtons();
  QWidget* MakeSearchPanel();
  void ListMatches();
  void GoBack();
  void Display();

  HelpFile file_;
  std::optional<QRect> room_;
  std::vector<const HelpTopic*> trail_;
  std::vector<const HelpTopic*> matches_;
  QPushButton* back_ = nullptr;
  QLineEdit* query_ = nullptr;
  QListWidget* matchList_ = nullptr;
  QWidget* searchPanel_ = nullptr;
  QTextBrowser* page_ = nullptr;
};

}  // namespace nuvel
