#pragma once

#include <memory>
#include <string>

#include "app/compose/field_panel.h"
#include "core/text/text_buf.h"
#include "online/outbox/msg_view.h"
#include "platform/desktop/command_target.h"
#include "platform/system/notice.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

class BigEdit;
class MdiChild;
struct TextOptions;

// What a compose window's caption calls a message with this subject.
std::string CaptionOfSubject(std::string subject);

// The form of a compose window: the header fields, a row of buttons and the text.
class MsgWinClient : public YDialog, public MsgView, public CommandTarget {
 public:
  enum Control {
    kSendNow = 123,
    kSendLater = 124,
    kSave = 125,
    kAllFields = 126,
    kCancel = 127,
    kTextLabel = 134,
  };

  MsgWinClient(MdiChild& window, uint32_t key, int index, std::unique_ptr<MsgFields> fields,
               std::unique_ptr<TextBuf> body);
  ~MsgWinClient() override;

  // The focus goes to the first thing that is still to be written.
  void FocusFirstGap();
  bool CanClose() override;
  // Keeps unsaved text in the out-box as Save does, without asking, and leaves the form open.
  void HoldUnsaved();

 private:
  void LayOut();
  void ConnectControls();
  void CmOk() override {}
  void CmCancel() override;

  bool IsBlank(ComposeControl control) const;
  bool IsUnsaved() const;
  void ShowCaption();
  void EnableSendButtons();
  void ShowAllFields(bool all);

  void Store(StoreMode mode);
  bool MayBeSent(StoreMode mode);
  bool CheckAddress(ComposeControl control, std::string_view name);

  TextOptions DisplayOptions() const;
  void SettingsChanged(const SetN& changed);
  void ToggleWordWrap();
  void ToggleFixedFont();
  void ShowWordWrap(CommandState& state) const;
  void ShowFixedFont(CommandState& state) const { state.checked = fixedFont_; }

  MdiChild& window_;
  std::unique_ptr<MsgFields> fields_;
  std::unique_ptr<TextBuf> body_;
  bool fixedFont_;
  // The message is being stored or has been, or was given up: the window is as good as closed.
  bool finished_ = false;
  FieldPanel* panel_;
  BigEdit* editor_;
  Subscription settings_;
};

}  // namespace nuvel
