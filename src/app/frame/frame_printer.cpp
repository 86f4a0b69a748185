/*
 * Keeps one QPrinter for both dialogs, which write the user's choices into it, so what Setup
 * accepts is where the next Print starts.
 */
#include "app/frame/frame_printer.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "core/base/message_box.h"

namespace nuvel {
namespace {

constexpr auto kDialogOptions =
    QPrintDialog::PrintToFile | QPrintDialog::PrintShowPageSize | QPrintDialog::PrintCollateCopies;

}  // namespace

FramePrinter::FramePrinter(QWidget* frame) : frame_(frame) {}

// Defined here because unique_ptr needs the complete QPrinter to delete it.
FramePrinter::~FramePrinter() = default;

QPrinter& FramePrinter::Get() {
  const HourGlass wait;
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  // A new QPrinter drops earlier choices, so one is made just at first use, after a change of the
  // default printer or after an error.
  if (!printer_ || defaultName != defaultName_ || printer_->printerState() == QPrinter::Error) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    defaultName_ = defaultName;
  }
  return *printer_;
}

// Qt's page dialog offers no choice of printer, so this is the print dialog under another name.
void FramePrinter::Setup() {
  QPrintDialog dialog(&Get(), frame_);
  dialog.setOptions(kDialogOptions);
  dialog.setWindowTitle("Print Setup");
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly)) {
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
  }
  dialog.exec();
}

void FramePrinter::Print(const std::function<void(QPrinter&)>& printout) {
  QPrintDialog dialog(&Get(), frame_);
  dialog.setOptions(kDialogOptions);
  // Not Get() again: that could replace the printer which the dialog has just set up.
  if (dialog.exec() == QDialog::Accepted) printout(*printer_);
}

}  // namespace nuvel
