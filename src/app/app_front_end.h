#pragma once

#include "online/front_end.h"
#include "store/store_services.h"

namespace nuvel {

// The windows and dialogs through which the store and the online work reach the person.
class AppFrontEnd : public OnlineFrontEnd, public GroupPropsEditor {
 public:
  void SetStatusMessage(std::string_view text, StatusPaint paint) override;
  void SetTaskStatus(std::string_view text) override;
  std::optional<std::string> AskPassword() override;
  std::unique_ptr<ConnectNotice> ShowConnectNotice() override;
  std::unique_ptr<Progress> ShowGroupUpdateProgress() override;

  bool EditGroupProps(GroupProps& props) override;
};

}  // namespace nuvel
