#pragma once

#include <memory>

#include "app/browse/article_command_pane.h"
#include "app/browse/article_view.h"
#include "platform/system/notice.h"

namespace nuvel {

class BigEdit;

// The pane in which one article is read.
class ArticlePane : public ArticleCommandPane {
 public:
  explicit ArticlePane(PaneHost& host);
  ~ArticlePane() override;

  void ShowArticle(const DocId& article) { view_.SwitchTo(article); }
  // For following the article list's current row: an article of the range that is shown already
  // stays, so a collapsed thread can be read on while the list changes.
  void FollowRange(const DocIdRange& range);

  // Each is also stored as its setting.
  bool IsWordWrap() const;
  void SetWordWrap(bool wordWrap);
  bool IsFixedFont() const { return fixedFont_; }
  void SetFixedFont(bool fixedFont);
  bool IsShowHeader() const { return showHeader_; }
  void SetShowHeader(bool showHeader);

  const Article& ShownArticle() const { return view_.GetArticle(); }
  BigEdit& Viewer() const { return *viewer_; }

  void ZoomChanged(const Pane& activePane, bool zoomed) override;

 private:
  class ArticleViewer;

  // What the text on the screen was made from. While it stays, so does the reader's place.
  struct Shown {
    DocId article;
    BodyState state = BodyState::NoArticle;
    bool withHeader = false;
    std::string note;

    bool operator==(const Shown&) const = default;
  };

  const ArticleListView& ListView() const override { return ShownArticle(); }
  ThreadSpan CurrentSpan() const override;
  bool HasSelection() const override { return ShownArticle().IsValid(); }
  SetN SelectedArticles() const override { return ShownArticle().Selection(); }
  SetN SelectedFirstArticles() const override { return SelectedArticles(); }
  bool GoToNextUnread(bool view) override;
  void RunThreadCommand(ThreadCommand command) override;

  void AddArticleCommands();
  void Refresh();
  // What is said below the stored text, or in its place.
  std::string NoteOn(const ArticleItem& item) const;
  void SettingsChanged(const SetN& changed);
  void ViewAction();
  void EnableViewItem(CommandState& state) const;
  bool LacksBody() const;
  bool CanRetrieve() const;
  void Step(bool next);
  void GoToNextUnreadInThread(bool view);
  void Arrived(bool view);

  bool fixedFont_;
  bool showHeader_;
  ArticleView view_;
  Shown shown_;
  TextBuf text_;
  std::unique_ptr<BigEdit> viewer_;  // Goes before the text that it shows.
  Subscription settingsChanged_;
};

}  // namespace nuvel
