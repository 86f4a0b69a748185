#pragma once

#include "app/compose/msg_win.h"
#include "app/compose/msg_win_client.h"
#include "support/app/test_app.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {

// Works the compose window that is active when this is made.
class Composer : public DialogUser {
 public:
  explicit Composer(TestApp& app) : DialogUser(app.Find<MsgWinClient>()), app_(app) {}

  // At the caret; "\n" is Enter.
  void TypeBody(const QString& text) {
    Press(Qt::Key_X, Qt::AltModifier);
    TypeKeys(text);
  }
  // Clicks a button and lets the window close.
  void Finish(MsgWinClient::Control button) {
    Click(button);
    app_.Settle();
  }

 private:
  TestApp& app_;
};

}  // namespace nuvel
