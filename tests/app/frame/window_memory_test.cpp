// What windows leave in memory once they are closed.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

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

// A window's controls paint through pixmaps that the style caches; every new window used to add its
// own, about 60 KB, up to the cache's limit of 10 MB, and the names of dropped ones stayed for
// good.
TEST(WindowMemory, ClosedWindowsLeaveNoPaintedPixmapsBehind) {
  TestApp app;
  const auto openAndClose = [&](int windows) {
    for (int window = 0; window < windows; ++window) {
      ASSERT_TRUE(app.Command(window % 2 ? CM_NEWEMAIL : CM_NEWARTICLE));
      Composer(app).Finish(MsgWinClient::kCancel);
    }
  };
  openAndClose(5);  // The first windows fill what the program keeps for all of them.
  const long long before = HeapInUse();
  openAndClose(40);
  EXPECT_LT(HeapInUse() - before, 256 << 10);
}

}  // namespace
}  // namespace nuvel
