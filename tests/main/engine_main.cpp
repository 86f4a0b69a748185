/*
 * Runs the tests under a Qt core application, without widgets.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const QCoreApplication eventLoop(argc, argv);
  return RUN_ALL_TESTS();
}
