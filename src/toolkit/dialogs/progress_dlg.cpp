#include "toolkit/dialogs/progress_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

constexpr int kGauge = 22;

}  // namespace

ProgressDlg::ProgressDlg(QWidget* parent, int resourceId, std::string_view caption,
                         std::string_view text)
    : YDialog(parent, resourceId, caption), gauge_(new QProgressBar) {
  SetControlId(gauge_, kGauge);
  gauge_->setRange(0, kWhole);
  gauge_->setValue(0);
  SetContents(ui::Column({
      ui::Text(text),
      ui::Wide(gauge_, 46),
  }));
  setWindowModality(Qt::ApplicationModal);
}

void ProgressDlg::Create() {
  YDialog::Create();
  PumpWaitingMessages();
}

void ProgressDlg::BeginPhase(int percent) {
  if (span_ != kWhole) completed_ += span_;
  span_ = percent * (kWhole - completed_) / kWhole;
}

void ProgressDlg::SetProgress(int64_t done, int64_t total) {
  if (done >= total) return SetValue(completed_ + span_);
  const long double share = static_cast<long double>(std::max<int64_t>(done, 0)) * span_;
  SetValue(completed_ + static_cast<int>(share / std::max<int64_t>(total, 1)));
}

void ProgressDlg::SetValue(int percent) {
  if (percent == Value()) return;
  gauge_->setValue(percent);
  PumpWaitingMessages();
}

int ProgressDlg::Value() const { return gauge_->value(); }

// The user's own requests to close come from the window system; they are refused.
void ProgressDlg::closeEvent(QCloseEvent* event) {
  stopRequested_ |= !event->spontaneous();
  event->ignore();
}

}  // namespace nuvel
