/*
 * Offers three ways on from an empty group, each a button that closes the dialog with its own id
 * as the result of the run; sampling is the default and has the focus.
 */
#include "app/browse/view_group_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "core/base/format.h"

namespace nuvel {

ViewGroupDlg::ViewGroupDlg(QWidget* parent, int sampleCount, bool subscribed)
    : YDialog(parent, kResourceId, "View Empty Group") {
  SetContents(ui::Column({
      ui::Text("You selected an empty group for viewing."),
      ui::Text("Please choose one of the following actions:"),
      ui::Gap(),
      ui::Button(kSample, FormatString("&Sample %u Article Headers", sampleCount)),
      ui::Button(kAllHeaders, "Get &All Article Headers"),
      ui::Button(kSubscription, subscribed ? "&Unsubscribe from Group" : "Su&bscribe to Group"),
      ui::ButtonRow({ui::Button(IDCANCEL, "Cancel"), ui::Button(IDHELP, "Help")}),
  }));
  for (const Choice choice : {kSample, kAllHeaders, kSubscription}) {
    // The choice is captured by value, since the handler runs after the loop variable is gone.
    OnCommand(choice, [this, choice] { CloseWindow(choice); });
  }
  SetDefaultButton(kSample);
  GotoItem(kSample);
}

}  // namespace nuvel
