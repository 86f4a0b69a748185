/*
 * Puts a framed notice into the dialog and creates it from within the constructor, so that making
 * the object is enough to show it.
 */
#include "app/dialogs/connect_dlg.h"

#include <QLabel>

namespace nuvel {
namespace {

constexpr int kConnectDialog = 20694;

}  // namespace

ConnectDlg::ConnectDlg(QWidget* parent)
    : YDialog(parent, kConnectDialog, kProgramName, /*helpContext=*/0) {
  QLabel* notice = ui::Text("Establishing connection with server.  Please wait...");
  notice->setFrameShape(QFrame::StyledPanel);
  notice->setMargin(fontMetrics().height());
  SetContents(notice);
  YDialog::Create();
}

}  // namespace nuvel
