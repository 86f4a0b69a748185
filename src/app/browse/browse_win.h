#pragma once

#include "app/frame/mdi_child.h"

namespace nuvel {

class BrowseWinClient;

// The window in which news is read. The last one cannot be closed.
class BrowseWin : public MdiChild {
 public:
  static constexpr int kMaxOpen = 5;

  explicit BrowseWin(NewsReaderMDIClient& mdiClient);
  ~BrowseWin() override;

  BrowseWinClient& Client() const { return *client_; }

  bool CanClose() override;
  // Its close test only saves.
  void SaveForEnd() override { CanClose(); }
  bool IdleAction() override;

 private:
  void Activated() override;
  void closeEvent(QCloseEvent* event) override;
  void OpenInPlace();
  void StorePlacement() const;

  BrowseWinClient* client_;
};

// Refuses with a message when as many are open as may be.
void OpenBrowseWin(NewsReaderMDIClient& mdiClient);

}  // namespace nuvel
