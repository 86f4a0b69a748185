#pragma once

#include <QWidget>

#include "core/documents/doc_id.h"

namespace nuvel {

class Pane;

enum class ThreadCommand { Expand, ExpandAll, Collapse, CollapseAll };

// How the article list follows the group pane's selection. Without `force` it does so only with
// the setting AutoOpenMode, and with neither `force` nor `now` it waits for the next idle time.
struct GroupSwitch {
  bool force = false;
  bool now = false;  // The article list gets the focus, too.
  bool selectFirstUnread = false;
};

// What a pane may ask of the browse window that it lies in, and through it of the other two.
class PaneHost : public QWidget {
 public:
  // For a pane that has got the focus. False when it was the active one already.
  virtual bool SetActivePane(Pane& pane) = 0;
  virtual void FocusPane(Pane& pane) = 0;
  virtual void FocusGroups() = 0;
  virtual void FocusArticleList() = 0;
  virtual bool IsZoomed() const = 0;
  virtual void ToggleZoom() = 0;

  virtual void GroupSelectionChanged(GroupSwitch how) = 0;
  // True when the article list has gone on to that group.
  virtual bool OpenNextUnreadGroup(bool stay) = 0;

  // With AutoOpenMode, the article pane follows the article list: now, or at the next idle time.
  virtual void ArticleSelectionChanged(bool now) = 0;
  // Shows the range's first article, and gives the article pane the focus.
  virtual void ShowArticle(const DocIdRange& range) = 0;
  // With AutoOpenMode, the article list follows the article pane.
  virtual void SelectArticle(const DocId& article, int index) = 0;
  virtual void ThreadCommandFromArticle(ThreadCommand command, const DocId& article, int index) = 0;

 protected:
  using QWidget::QWidget;
};

}  // namespace nuvel
