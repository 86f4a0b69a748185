#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/browse/pane_area.h"

namespace nuvel {

class ArticleListPane;
class ArticlePane;
class CabinetPane;

// The inside of a browse window. It makes the article list follow the chosen group, and the article
// pane the chosen article.
class BrowseWinClient final : public PaneArea {
 public:
  using CaptionSink = std::function<void(std::string_view caption)>;

  BrowseWinClient(QWidget* parent, CaptionSink setCaption);

  void GroupSelectionChanged(GroupSwitch how) override;
  bool OpenNextUnreadGroup(bool stay) override;
  void ArticleSelectionChanged(bool now) override;
  void ShowArticle(const DocIdRange& range) override;
  void SelectArticle(const DocId& article, int index) override;
  void ThreadCommandFromArticle(ThreadCommand command, const DocId& article, int index) override;

  // Makes the changes that were put off.
  void IdleAction();
  bool CanClose();

 private:
  void AddCabinetCommand(int command, int cabinetNumber);
  void AddArticleOption(int command, bool (ArticlePane::*get)() const,
                        void (ArticlePane::*set)(bool));
  void SwitchGroup(bool selectFirstUnread);
  void ShowCurrentArticle();
  void UpdateCaption();

  CaptionSink setCaption_;
  std::optional<GroupSwitch> pendingGroup_;
  bool articlePending_ = false;
  CabinetPane* groups_;
  ArticleListPane* articleList_;
  ArticlePane* article_;
};

}  // namespace nuvel
