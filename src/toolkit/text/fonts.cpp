#include "toolkit/text/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

constexpr int kTenthsPerPoint = 10;
constexpr int kDefaultSize = 100;
constexpr int kLargestSize = 2000;

struct FaceKind {
  const char* word;
  QFont::StyleHint hint;
};

// The first word found in a face's name decides; without any, it is a sans face.
constexpr FaceKind kFaceKinds[] = {
    {"courier", QFont::Monospace},  {"mono", QFont::Monospace},   {"fixed", QFont::Monospace},
    {"terminal", QFont::Monospace}, {"consol", QFont::Monospace}, {"sans", QFont::SansSerif},
    {"times", QFont::Serif},        {"roman", QFont::Serif},      {"serif", QFont::Serif},
};

// By system colour index.
constexpr QPalette::ColorRole kSystemColors[] = {
    QPalette::Button,           // Scroll bar
    QPalette::Dark,             // Desktop
    QPalette::Highlight,        // Active caption
    QPalette::Mid,              // Inactive caption
    QPalette::Window,           // Menu
    QPalette::Base,             // Window
    QPalette::Shadow,           // Window frame
    QPalette::WindowText,       // Menu text
    QPalette::Text,             // Window text
    QPalette::HighlightedText,  // Caption text
    QPalette::Window,           // Active border
    QPalette::Window,           // Inactive border
    QPalette::Dark,             // Workspace
    QPalette::Highlight,        // Highlight
    QPalette::HighlightedText,  // Highlighted text
    QPalette::Button,           // Button face
    QPalette::Dark,             // Button shadow
    QPalette::PlaceholderText,  // Grey text
    QPalette::ButtonText,       // Button text
    QPalette::WindowText,       // Inactive caption text
    QPalette::Light,            // Button highlight
};

QFont::StyleHint KindOf(const QString& face) {
  for (const FaceKind& kind : kFaceKinds) {
    if (face.contains(QLatin1String(kind.word), Qt::CaseInsensitive)) return kind.hint;
  }
  return QFont::SansSerif;
}

QString FallBackFamily(QFont::StyleHint kind) {
  if (kind == QFont::Serif) return "serif";
  if (kind == QFont::SansSerif) return QGuiApplication::font().family();
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  return QFontDatabase::isFixedPitch(fixed) ? fixed : "monospace";
}

}  // namespace

Color FromQt(const QColor& color) {
  return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
          static_cast<uint8_t>(color.blue())};
}

QFont CreateFont(const FontStyle& style) {
  const QString face = ToQt(style.face);
  const QFont::StyleHint kind = KindOf(face);
  const bool installed = QFontDatabase::families().contains(face, Qt::CaseInsensitive);
  QFont font(installed ? face : FallBackFamily(kind));
  font.setStyleHint(kind);
  const int size = style.size > 0 ? std::min(style.size, kLargestSize) : kDefaultSize;
  font.setPointSizeF(static_cast<qreal>(size) / kTenthsPerPoint);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

QColor GetColor(const FontStyle& style) {
  if (style.systemColor < 0 || style.systemColor >= std::ssize(kSystemColors)) {
    return ToQt(style.color);
  }
  return QGuiApplication::palette().color(QPalette::Active, kSystemColors[style.systemColor]);
}

int AverageCharWidthOf(const QFont& font) {
  // A font's own figure averages over all its glyphs, of whatever script.
  const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const qreal width = QFontMetricsF(font).horizontalAdvance(letters);
  return std::max(1, qRound(width / static_cast<qreal>(letters.size())));
}

FontStyle DescribeFont(const QFont& font, Color color) {
  FontStyle style;
  style.face = FromQt(font.family());
  style.bold = font.bold();
  style.italic = font.italic();
  style.size = qRound(font.pointSizeF() * kTenthsPerPoint);
  style.color = color;
  return style;
}

}  // namespace nuvel
