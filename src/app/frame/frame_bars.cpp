#include "app/frame/frame_bars.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>

#include "app/frame/command_actions.h"
#include "core/base/allocation.h"
#include "core/settings/settings.h"
#include "platform/desktop/command_ids.h"
#include "platform/desktop/pictures.h"
#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/tip_bars.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

constexpr int kTaskStateCharacters = 7;
constexpr int kAllocationCharacters = 4;

const std::initializer_list<int> kButtonGroups[] = {
    {CM_GETNEWHEADERSSUBSCRIBED, CM_GETNEWHEADERSSELECTED},
    {CM_GETMARKEDBODIES, CM_GETSELECTEDBODIES},
    {CM_NEWARTICLE, CM_FOLLOWUP, CM_NEWEMAIL, CM_REPLYVIAEMAIL},
    {CM_VIEWNEXTUNREAD, CM_VIEWNEXTUNREADINTHREAD},
    {CM_SKIPNEXTUNREAD, CM_SKIPNEXTUNREADINTHREAD, CM_SKIPNEXTUNREADGROUP},
    {CM_SUBSCRIBE},
    {CM_EDITFIND, CM_EDITFINDNEXT},
    {CM_MARKFORRETRIEVAL, CM_WATCHTHREAD, CM_KEEPARTICLE, CM_IGNORETHREAD},
    {CM_LAUNCHBINARIES},
    {CM_ONLINE, CM_STOPALLTASKS},
};

}  // namespace

FrameBars::FrameBars(QMainWindow& frame, const CommandActions& actions)
    : actions_(actions),
      toolBar_(new TTipControlBar(&frame)),
      statusBar_(new TTipStatusBar(*toolBar_, &frame)) {
  AddButtons();
  statusBar_->setFont(
      CreateFont(FontStyle::FromText(GetStringSetting(SettingId::ViewStatusBarFont))));
  taskState_ = statusBar_->AddField(kTaskStateCharacters, "Offline");
  if (GetIntSetting(SettingId::DebuggingShowMemUsage)) {
    allocations_ = statusBar_->AddField(kAllocationCharacters, {});
  }
  frame.addToolBar(toolBar_);
  frame.setStatusBar(statusBar_);
  ShowAsTheSettingsSay();
}

void FrameBars::SetMessage(std::string_view text, StatusPaint paint) {
  statusBar_->SetMessageText(text);
  if (paint == StatusPaint::Now) statusBar_->repaint();
}

void FrameBars::SetTaskStatus(std::string_view text) { taskState_->setText(ToQt(text)); }

void FrameBars::ShowHint(const QString& hint) {
  const std::string text = FromQt(hint);
  statusBar_->SetHintText(text.empty() ? Hint() : Hint(text));
}

void FrameBars::HideTip() { toolBar_->HideTip(); }

void FrameBars::ShowAsTheSettingsSay() {
  toolBar_->setVisible(GetIntSetting(SettingId::ViewShowToolBar) != 0);
  statusBar_->setVisible(GetIntSetting(SettingId::ViewShowStatusBar) != 0);
}

void FrameBars::IdleAction() {
  if (!toolBar_->isHidden()) actions_.Update(*toolBar_);
  if (allocations_) allocations_->setText(QString::number(LiveAllocationCount()));
}

void FrameBars::AddButtons() {
  for (const auto& group : kButtonGroups) {
    if (!toolBar_->actions().isEmpty()) toolBar_->addSeparator();
    for (const int id : group) {
      actions_.Get(id)->setIcon(Picture(id));
      toolBar_->AddButton(actions_.Get(id), id);
    }
  }
}

}  // namespace nuvel
