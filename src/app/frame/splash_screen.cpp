/*
 * Shows a picture of fixed size with the version printed on it, and turns a key, a click, a close
 * request or, at the start, a timer tick into the command CM_STARTUPDONE. Nothing here hides or
 * destroys the window; that is left to whoever handles the command.
 */
#include "app/frame/splash_screen.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "core/base/format.h"
#include "core/settings/settings.h"
#include "platform/desktop/command_target.h"
#include "platform/desktop/pictures.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/desktop.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

constexpr QSize kPictureSize(520, 340);
constexpr int kTextCenter = 383;
constexpr int kTextBottom = 330;
constexpr int kVersionLinesAboveBottom = 4;
constexpr int kFontSize = 80;
constexpr int kLongestSeconds = 60;
constexpr int kMsPerSecond = 1000;

// Zero means that the splash does not end by time. The constructor still needs a real interval, so
// it clamps: 0 gives ticks each second that Tick passes over, and 90 gives 60 seconds.
int SplashSeconds() { return GetIntSetting(SettingId::TimingSplashTime); }

}  // namespace

// A dialog rather than Qt's splash window, to which window managers give no keys.
SplashScreen::SplashScreen(QWidget& frame, Mode mode)
    : QWidget(mode == Mode::About ? &frame : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      WinTimer(std::clamp(SplashSeconds(), 1, kLongestSeconds) * kMsPerSecond),
      frame_(frame),
      mode_(mode) {
  setWindowTitle(ToQt(kProgramName));
  setWindowModality(Qt::ApplicationModal);
  setFont(CreateFont(FontStyle::FromParts("Arial", FontStyle::Style::Regular, kFontSize)));
  if (mode == Mode::StartUp) setCursor(Qt::WaitCursor);
  setFixedSize(kPictureSize);
  // Needs the fixed size set above, since rect().center() is half of it.
  move(frame.screen()->geometry().center() - rect().center());
  show();
  activateWindow();
  setFocus();
}

void SplashScreen::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Picture(IDB_SPLASH).paint(&painter, rect());
  const int lineHeight = fontMetrics().lineSpacing();
  const QRect line(0, kTextBottom - kVersionLinesAboveBottom * lineHeight, 2 * kTextCenter,
                   lineHeight);
  painter.drawText(line, Qt::AlignHCenter, ToQt(FormatString("Version %s", kProgramVersion)));
}

void SplashScreen::closeEvent(QCloseEvent* event) {
  // An accepted event would close the window before the frame has handled the command.
  event->ignore();
  Dismiss();
}

void SplashScreen::Tick(int64_t /*tickCount*/) {
  if (mode_ == Mode::StartUp && SplashSeconds() != 0) Dismiss();
}

void SplashScreen::Dismiss() { PostCommand(&frame_, CM_STARTUPDONE); }

}  // namespace nuvel
