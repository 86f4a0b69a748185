#pragma once

namespace nuvel {

enum MenuId : int {
  IDM_MAIN = 20486,  // As a window's menu: nothing beyond the frame's own.

  // What a window adds to the menu bar while it is active.
  IDM_BROWSE = 20487,
  IDM_OUTBOX = 20513,
  IDM_MESSAGE = 20522,

  // The panes' context menus.
  IDM_GROUP_POPUP = 20639,
  IDM_ARTICLE_POPUP = 20640,
  IDM_ARTICLE_LIST_POPUP = 20641,
};

}  // namespace nuvel
