// What windows leave in memory once they are closed.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#include "app/compose/field_panel.h"
#include "support/app/composer.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's heap is its own, which mallinfo2 does not see.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace nuvel {
namespace {

// The bytes that the program holds from the heap.
long long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long long>(heap.uordblks + heap.hblkhd);
#endif
}

void OpenAndCloseComposeWindow(TestApp& app, int window) {
  ASSERT_TRUE(app.Command(window % 2 ? CM_NEWEMAIL : CM_NEWARTICLE));
  Composer(app).Finish(MsgWinClient::kCancel);
}

void OpenAndCancelPreferences(TestApp& app, int) {
  DriveDialog([&] { app.Command(CM_PREFERENCES); }, [](DialogUser& user) { user.Click(IDCANCEL); });
}

void OpenAndCloseOutBoxAndLog(TestApp& app, int) {
  for (const int window : {CM_OPENOUTBOXWINDOW, CM_OPENLOGWINDOW}) {
    ASSERT_TRUE(app.Command(window));
    ASSERT_TRUE(app.Command(CM_CLOSEACTIVECHILD));
  }
}

void WalkPreferencePagesAndPageSetup(TestApp& app, int) {
  DriveDialog([&] { app.Command(CM_PREFERENCES); },
              [](DialogUser& user) {
                for (int page = 0; page < 8; ++page) user.Press(Qt::Key_Tab, Qt::ControlModifier);
                user.Click(IDCANCEL);
              });
  DriveDialog([&] { app.Command(CM_PAGESETUP); }, [](DialogUser& user) { user.Click(IDCANCEL); });
}

void OpenAndCancelAFileDialog(TestApp& app, int) {
  ASSERT_TRUE(app.Command(CM_NEWEMAIL));
  Composer form(app);
  form.Click(MsgWinClient::kAllFields);
  DriveDialog([&] { form.Click(FieldPanel::kAttach); },
              [](DialogUser& dialog) { dialog.Press(Qt::Key_Escape); });
  form.Finish(MsgWinClient::kCancel);
}

// What the heap holds after 40 more windows than after the first 5, which fill what the program
// keeps for all of them.
long long GrowthOverWindows(TestApp& app, void (*openAndClose)(TestApp&, int)) {
  for (int window = 0; window < 5; ++window) openAndClose(app, window);
  const long long before = HeapInUse();
  for (int window = 0; window < 40; ++window) openAndClose(app, window);
  return HeapInUse() - before;
}

// A window's controls paint through pixmaps that the style caches. Every new window used to add its
// own, about 80 KB, up to the cache's limit of 10 MB, and the names of dropped ones stayed for
// good.
TEST(WindowMemory, ClosedWindowsLeaveNoPaintedPixmapsBehind) {
  TestApp app;
  EXPECT_LT(GrowthOverWindows(app, OpenAndCloseComposeWindow), 256 << 10) << "compose windows";
  EXPECT_LT(GrowthOverWindows(app, OpenAndCancelPreferences), 256 << 10) << "dialogs";
  EXPECT_LT(GrowthOverWindows(app, OpenAndCloseOutBoxAndLog), 256 << 10) << "out-box and log";
  EXPECT_LT(GrowthOverWindows(app, WalkPreferencePagesAndPageSetup), 256 << 10) << "every page";
}

// A file dialog's buttons and places are drawn with the style's standard pictures, which used to
// be made anew for each dialog, each with pixmaps of its own in the cache.
TEST(WindowMemory, ClosedFileDialogsLeaveNoPicturesBehind) {
  TestApp app;
  EXPECT_LT(GrowthOverWindows(app, OpenAndCancelAFileDialog), 256 << 10);
}

// The style caches what it paints under the size too: each width that the frame passes through
// adds the panes' title bars, so that the cache used to grow to 10 MB.
TEST(WindowMemory, AFrameResizedThroughManyWidthsHoldsLittleMore) {
  TestApp app;
  const QSize size = app.Frame().size();
  const auto resize = [&](int width) {
    app.Frame().resize(width, size.height());
    app.Settle();
  };
  for (int width = size.width() - 10; width <= size.width(); width += 2) resize(width);
  const long long before = HeapInUse();
  for (int width = size.width() - 200; width <= size.width(); width += 2) resize(width);
  EXPECT_LT(HeapInUse() - before, 3 << 20);
}

}  // namespace
}  // namespace nuvel
