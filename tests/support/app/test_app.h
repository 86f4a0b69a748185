#pragma once

#include <functional>
#include <memory>

#include "app/frame/main_win.h"
#include "app/frame/mdi_client.h"
#include "app/news_reader_app.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/workspace.h"

namespace nuvel {

// The real program in a Workspace, with its message boxes answered by `desktop`.
class TestApp {
 public:
  // Sets a user, and news and mail servers on 127.0.0.1 (with no port of a real server), so that
  // the first-run setup stays away. `prepare` may then change settings and put files in place.
  // Ends with the splash gone and the frame shown and active.
  explicit TestApp(const std::function<void()>& prepare = {});
  // The program as it starts in a working directory that it has used before, settings and all.
  explicit TestApp(const std::string& folder);
  ~TestApp();

  // As File > Exit. True, with the application destroyed, when it agreed.
  bool Exit();
  // Exits, and starts again in the same directory.
  void Restart();

  NewsReaderMainWin& Frame() const { return *GetNewsReaderMainWin(); }
  MdiChild* ActiveChild() const { return Frame().MDIClient().ActiveChild(); }
  // The first widget of that class in the active window of the frame; null when there is none.
  template <typename Widget>
  Widget* Find() const {
    for (QWidget* child : ActiveChild()->findChildren<QWidget*>()) {
      if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    return nullptr;
  }

  // As if chosen from the menu, then Settle. False when it is disabled.
  bool Command(int id);
  CommandState StateOf(int id) const;
  // Presses and releases a key in the focused widget, then Settle.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  // Runs what has been posted, and an idle pass.
  void Settle();
  // Runs the event loop until no online task is left. False when that takes too long.
  bool FinishTasks();

  Workspace workspace;
  RecordingDesktop desktop;

 private:
  void Start();

  std::unique_ptr<DocMgr> docMgr_;
  std::unique_ptr<NewsReaderApp> app_;
};

}  // namespace nuvel
