/*
 * Declares the group pane, which is a Pane to its window and, through private bases, the painter
 * of its list, the handler of its column header and the owner of its cabinet views. Those private
 * callbacks all end in the same few steps: a selection is reported to the host, a click on the
 * header shows another cabinet, and a change in the rows is passed to the browser.
 */
#pragma once

#include <array>
#include <memory>

#include "app/browse/cabinet_view.h"
#include "app/browse/pane.h"
#include "platform/system/notice.h"
#include "toolkit/lists/header_win.h"
#include "toolkit/lists/icon_row.h"
#include "toolkit/lists/list_painter.h"

namespace nuvel {

class ListBrowser;

// The pane that lists newsgroups: all of them, the subscribed ones or the new ones.
class CabinetPane final : public Pane,
                          private ListPainter,
                          private BrowseHeaderMsgHandler,
                          private CabinetView::Owner {
 public:
  explicit CabinetPane(PaneHost& host);
  ~CabinetPane() override;

  void ShowCabinet(int cabinetNumber);
  int ShownCabinet() const { return shown_; }
  // Valid once OpenView has run for shown_, which the constructor sees to before it makes the
  // list.
  CabinetView& ShownView() const { return *views_[shown_]; }
  // The key of the current group's article list.
  DocId CurrentListId() const { return ShownView().CurrentListId(); }
  bool HasSelection() const { return ShownView().HasSelection(); }

  // Goes to the next group with unread articles, or beeps.
  bool NextUnread(bool includeCurrent);
  // Passes no set of rows, unlike CmMarkAllRead, which hands over the selection.
  void CmMarkAllGroupsRead() { ShownView().GetCabinet().MarkGroupsRead(nullptr, true); }
  void CmGetHeaders(HeaderFetchMode mode) override { ShownView().GetHeaders(mode); }

 private:
  void AddGroupCommands();
  void OpenView(int cabinetNumber);
  void SettingsChanged(const SetN& changed);

  void ViewItem();
  // False when the group is not to be viewed after all.
  bool FillEmptyGroup();
  bool AskAboutEmptyGroup(int sampleCount);
  // Passes true so that a group the user has just come to is not jumped over.
  // CmSkipNextUnreadGroup passes false and leaves the current one in any case.
  void CmSkipNextUnread() { NextUnread(true); }
  void CmSkipNextUnreadGroup();
  void CmMarkAllRead() { ShownView().MarkSelectedRead(true); }
  void CmMarkAllUnread() { ShownView().MarkSelectedRead(false); }
  void CmNewArticle();
  void CmGroupProperties();
  void CmSubscribe() { ShownView().ToggleSubscribe(); }
  void CmDeleteGroups();

  bool HasRowBelow() const;
  void EnableSubscribe(CommandState& state) const;
  void EnableViewItem(CommandState& state) const;
  bool CanGetHeaders() const override { return HasSelection(); }
  bool CanFind() const override { return ShownView().Count() > 0; }
  bool DoFind(bool fromStart, std::string_view text) override;
  FindStrings GetFindStrings() const override;

  void RowsChanged(CabinetView& view, ListUpdateHint hint, const UpdateArg& argument) override;
  void RowsSelected() override { Host().GroupSelectionChanged({}); }
  void RowEvent(ListEvent kind, const QPoint& point) override;
  void ColumnClicked(int /*column*/) override { CycleView(); }
  // The remainder leads from the last cabinet back to number 0.
  void CycleView() { ShowCabinet((shown_ + 1) % kCabinetCount); }

  void DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
               const QRect& paintRect) override;
  void AdjustRowHeight(int& rowHeight, int normalHeight, int boldHeight) override;
  std::string RowText(int row, const std::string& name) const;

  // A slot is null until its cabinet is first shown, and its view then stays for as long as the
  // pane does.
  std::array<std::unique_ptr<CabinetView>, kCabinetCount> views_;
  int shown_ = kAllGroupsCabinet;
  ListBrowser* browser_ = nullptr;
  IconRow icons_;
  QColor textColor_;
  // Read once in the constructor, so a change of the setting shows in panes made later.
  bool showIds_;
  // The callback uses this pane. As the last member, the subscription is the first to be
  // destroyed, while the others still exist.
  Subscription settingsChanged_;
};

}  // namespace nuvel
