/*
 * Puts one handler behind both the Help button and the F1 key of a Qt dialog.
 */
#include "toolkit/dialogs/common_dialog_help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

#include "platform/desktop/help.h"
#include "toolkit/dialogs/dialog_layout.h"

namespace nuvel {

void AddHelpButton(QDialog& dialog, int helpContext) {
  // Takes the context by value, since the handler runs long after this function has returned.
  const auto showHelp = [helpContext] { RunGuarded([&] { WM_HELP_CONTEXT.Send(helpContext); }); };
  QPushButton* button = ui::Button(kCommonDialogHelp, "Help");
  // The dialog must already hold its QDialogButtonBox here.
  dialog.findChild<QDialogButtonBox*>()->addButton(button, QDialogButtonBox::HelpRole);
  QObject::connect(button, &QPushButton::clicked, showHelp);
  QObject::connect(new QShortcut(Qt::Key_F1, &dialog), &QShortcut::activated, showHelp);
}

}  // namespace nuvel
