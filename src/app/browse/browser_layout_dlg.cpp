/*
 * Lets the user pick a pane layout and what goes into its panes from two sets of picture buttons,
 * with a legend that pairs a small picture with the name of each pane. The second set is painted
 * for the layout selected in the first, so a change there has to repaint it. RunLayoutDialog runs
 * the dialog and hands the choices back.
 */
#include "app/browse/browser_layout_dlg.h"

#include <QLabel>
#include <QPainter>

#include "app/browse/layout_buttons.h"
#include "app/browse/layout_picture.h"
#include "platform/desktop/command_ids.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

class PaneSample : public QWidget {
 public:
  explicit PaneSample(PaneKind kind) : kind_(kind) { setFixedSize(kSize); }

 private:
  static constexpr QSize kSize{28, 21};

  // Uses the widget's whole rectangle, whose fixed size keeps the three samples alike whatever the
  // row does with its spare room.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintPanePicture(painter, rect(), kind_);
  }

  PaneKind kind_;
};

ui::Item Legend() {
  return ui::Row({
      new PaneSample(PaneKind::Groups),
      ui::Text(LoadResString(CM_GROUPSTAB)),
      ui::Gap(),
      new PaneSample(PaneKind::ArticleList),
      ui::Text(LoadResString(CM_ARTICLELISTTAB)),
      ui::Gap(),
      new PaneSample(PaneKind::Article),
      ui::Text(LoadResString(CM_ARTICLETAB)),
      ui::Stretch(),
  });
}

}  // namespace

BrowserLayoutDlg::BrowserLayoutDlg(QWidget* parent, int layout, int arrangement)
    : YDialog(parent, kResourceId, "Window Layout") {
  const auto paintLayout = [](QPainter& painter, const QRect& rect, int index) {
    // No arrangement is passed, since these pictures stand for the layout alone.
    PaintLayoutPicture(painter, rect, index, std::nullopt);
  };
  // Looks up the layout at each painting instead of capturing the number, which would freeze the
  // pictures at the initial layout. For this, layouts_ must be set before the buttons are painted.
  const auto paintArrangement = [this](QPainter& painter, const QRect& rect, int index) {
    PaintLayoutPicture(painter, rect, ChosenLayout(), index);
  };
  layouts_ = new LayoutButtons(kLayouts, kLayoutCount, layout, paintLayout);
  arrangements_ =
      new LayoutButtons(kArrangements, kArrangementCount, arrangement, paintArrangement);
  // Without this repaint the second set would go on showing the layout chosen before.
  layouts_->OnSelectionChanged([this] { arrangements_->update(); });
  SetContents(ui::Column({
      ui::Label("&Layout of Panes:"),
      layouts_,
      ui::Gap(),
      ui::Label("&Contents of Panes:"),
      arrangements_,
      Legend(),
      ui::OkCancelHelp(),
  }));
  GotoControl(layouts_);
}

int BrowserLayoutDlg::ChosenLayout() const { return layouts_->Selection(); }

int BrowserLayoutDlg::ChosenArrangement() const { return arrangements_->Selection(); }

bool RunLayoutDialog(QWidget* parent, int& layout, int& arrangement) {
  BrowserLayoutDlg dialog(parent, layout, arrangement);
  // After any other ending, both of the caller's values stay as they were.
  if (dialog.RunModal() != IDOK) return false;
  layout = dialog.ChosenLayout();
  arrangement = dialog.ChosenArrangement();
  return true;
}

}  // namespace nuvel
