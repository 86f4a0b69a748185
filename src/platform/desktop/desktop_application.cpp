#include "platform/desktop/desktop_application.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <exception>
#include <map>
#include <utility>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

// The text colours are settings that default to black, and to yellow on the highlight.
QPalette LightPalette() {
  const QColor face(240, 240, 240);
  const QColor greyed(150, 150, 150);
  QPalette palette(Qt::black, face, Qt::white, QColor(160, 160, 160), QColor(184, 184, 184),
                   Qt::black, Qt::white, Qt::white, face);
  palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
  palette.setColor(QPalette::Highlight, QColor(36, 94, 166));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, greyed);
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, greyed);
  }
  return palette;
}

// While it lives, the option carries the application's palette, in the same colour group, where the
// widget's has the same colours. The style caches what it paints under the palette's key, and every
// widget has a palette of its own: without this each new window's controls would add pixmaps to the
// cache that nothing draws again, and their names stay in it after the pixmaps are dropped.
class SharedPalette {
 public:
  explicit SharedPalette(const QStyleOption* option)
      : option_(const_cast<QStyleOption*>(option)), own_(option ? option->palette : QPalette()) {
    if (!option_ || own_ != QApplication::palette()) return;
    option_->palette = QApplication::palette();
    option_->palette.setCurrentColorGroup(own_.currentColorGroup());
  }
  ~SharedPalette() {
    if (option_) option_->palette = own_;
  }
  SharedPalette(const SharedPalette&) = delete;
  SharedPalette& operator=(const SharedPalette&) = delete;

 private:
  QStyleOption* option_;
  QPalette own_;
};

// The style also caches what it paints under the size of the control, so a window resized through
// many sizes would fill Qt's usual 10 MB of cache, twice what the rest of the program holds.
constexpr int kPixmapCacheKilobytes = 2048;

// Makes the buttons of Qt's own dialogs look like those of the program's, a scroll bar's thumb
// stand out from its groove, and lets the controls of every window share the pixmaps that the style
// keeps.
class PlainButtonStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const SharedPalette shared(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const SharedPalette shared(option);
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // Qt's style draws the thumb lighter than the groove, so beside a white page the groove reads as
  // the thumb, at the other end of the page than the one in view.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const SharedPalette shared(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->minimum == bar->maximum ||
        !(bar->subControls & SC_ScrollBarSlider)) {
      return;
    }
    const bool held = (bar->activeSubControls & SC_ScrollBarSlider) != 0;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(option->palette.color(held ? QPalette::Dark : QPalette::Mid));
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  // Title bars and file dialogs would otherwise get new icons each time they are painted or
  // opened, and each new icon more pixmaps in the cache. Some pictures point the other way in a
  // right-to-left layout.
  QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                     const QWidget* widget) const override {
    QIcon& icon = standardIcons_[{picture, DirectionOf(option, widget)}];
    if (icon.isNull()) icon = QProxyStyle::standardIcon(picture, option, widget);
    return icon;
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    if (hint == SH_DialogButtonLayout) return QDialogButtonBox::WinLayout;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  static Qt::LayoutDirection DirectionOf(const QStyleOption* option, const QWidget* widget) {
    if (option) return option->direction;
    return widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
  }

  mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> standardIcons_;
};

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

DesktopApplication::DesktopApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ToQt(kProgramName));
  setApplicationVersion(ToQt(kProgramVersion));
  setQuitOnLastWindowClosed(false);
  setStyle(new PlainButtonStyle);
  setPalette(LightPalette());
  QPixmapCache::setCacheLimit(kPixmapCacheKilobytes);
}

bool DesktopApplication::notify(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  bool handled = true;
  try {
    handled = QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException(type == QEvent::Paint ? receiver : nullptr);
  }
  if (IsInput(type)) RequestIdle();
  return handled;
}

// No box can open in the middle of painting, and the box itself makes the widget paint again.
void DesktopApplication::ShowCurrentException(QObject* painting) {
  const auto rethrow = [error = std::current_exception()] { std::rethrow_exception(error); };
  if (!painting) return RunGuarded(rethrow);
  if (std::exchange(failedToPaint_, painting) != painting) mailbox_.Post(rethrow);
}

}  // namespace nuvel
