#pragma once

#include <string>

namespace nuvel {

// One group as the lists show it. A new item stands for no group.
struct CabinetItem {
  std::string name;
  bool isNew = false;
  bool subscribed = false;
  bool hasMarked = false;
  int unread = -1;
};

}  // namespace nuvel
