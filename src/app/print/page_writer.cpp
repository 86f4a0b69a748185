/*
 * Lays out lines of text on printer pages. Write breaks a text into pieces that fit, WriteLine
 * draws one piece and begins a page when line_ has reached linesPerPage_, and BeginPage opens the
 * print job or the next page and draws the heading. Vertical positions are kept as line numbers
 * and become device coordinates only in Draw. Finish must come last, to close the job and report a
 * printer that failed.
 */
#include "app/print/page_writer.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <algorithm>

#include "core/base/format.h"
#include "core/base/xerror.h"
#include "core/settings/settings.h"
#include "toolkit/text/fonts.h"
#include "toolkit/text/one_line.h"

namespace nuvel {
namespace {

constexpr uint32_t kPrinterFailedCode = 0x10200001;

void Require(bool printerWorks) {
  if (printerWorks) return;
  throw XError(kPrinterFailedCode, kInternalError, "Sorry!  Nuvel was unable to print.");
}

// Without kerning and ligatures a text is as wide as its characters together.
QFont PrinterFont(const QPrinter& printer) {
  QFont font = CreateFont(FontStyle::FromText(GetStringSetting(SettingId::PrintFont)));
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  // Binding the font to the printer makes its metrics come out in printer dots, the unit of the
  // page area.
  return {font, &printer};
}

LineMeasure MeasureOf(const QFont& font, const QFontMetricsF& metrics) {
  LineMeasure measure;
  for (size_t c = 0; c < measure.widths.size(); ++c) {
    measure.widths[c] = metrics.horizontalAdvance(DisplayChar(static_cast<char>(c)));
  }
  const double spacing = GetIntSetting(SettingId::ArticleTabSpacing);
  const bool isFixedPitch = measure.widths['i'] == measure.widths['W'];
  measure.tabWidth = spacing * (isFixedPitch ? measure.widths['i'] : AverageCharWidthOf(font));
  return measure;
}

QRectF AreaInsideMargins(const QPrinter& printer) {
  const auto margin = [](SettingId hundredths, int dotsPerInch) {
    // 75 hundredths at 600 dots per inch are 450 dots.
    return GetIntSetting(hundredths) / 100.0 * dotsPerInch;
  };
  const double left = margin(SettingId::PrintLeftMargin, printer.logicalDpiX());
  const double top = margin(SettingId::PrintTopMargin, printer.logicalDpiY());
  const double right = printer.width() - margin(SettingId::PrintRightMargin, printer.logicalDpiX());
  const double bottom =
      printer.height() - margin(SettingId::PrintBottomMargin, printer.logicalDpiY());
  // Margins that overlap give an empty area instead of a negative one; with no height, HasRoom is
  // false.
  return {QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom))};
}

}  // namespace

PageWriter::PageWriter(QPrinter& printer)
    : printer_(printer), font_(PrinterFont(printer)), area_(AreaInsideMargins(printer)) {
  const QFontMetricsF metrics(font_, &printer);
  measure_ = MeasureOf(font_, metrics);
  ascent_ = metrics.ascent();
  lineHeight_ = std::max(1.0, metrics.lineSpacing());
  linesPerPage_ = static_cast<int>(area_.height() / lineHeight_);
  // Counts as a full page, so that the first line written begins page 1.
  line_ = linesPerPage_;
}

void PageWriter::Write(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  do {
    const size_t length = measure_.FirstPiece(text, area_.width());
    WriteLine(text.substr(0, length));
    // The blanks at a break are dropped, so the next piece starts with a word. After the last
    // piece npos is cut to the size, and the loop ends.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks, length)));
  } while (!text.empty());
}

void PageWriter::Finish() {
  if (painter_.isActive()) Require(painter_.end() && printer_.printerState() != QPrinter::Error);
}

void PageWriter::WriteLine(std::string_view piece) {
  // Gap can move line_ past the end of the page, so a test for equality would not do.
  if (line_ >= linesPerPage_) BeginPage();
  double x = 0;
  for (size_t tab; (tab = piece.find('\t')) != piece.npos; piece.remove_prefix(tab + 1)) {
    Draw(x, line_, piece.substr(0, tab));
    x = measure_.After(x + measure_.Width(piece.substr(0, tab)), '\t');
  }
  Draw(x, line_++, piece);
}

void PageWriter::BeginPage() {
  Require(++page_ == 1 ? painter_.begin(&printer_) : printer_.newPage());
  // Beginning to paint resets the painter's state, so the font can be set only afterwards.
  painter_.setFont(font_);
  DrawHeading();
  line_ = kFirstBodyLine;
}

void PageWriter::DrawHeading() {
  const std::string number = FormatString("Page %d", page_);
  const double numberWidth = measure_.Width(number);
  // Twice the width of the number leaves room for it and for a gap as wide before it.
  const size_t shown = measure_.Fitting(heading_, area_.width() - 2 * numberWidth);
  Draw(0, 0, heading_.substr(0, shown));
  Draw(area_.width() - numberWidth, 0, number);
}

void PageWriter::Draw(double x, int line, std::string_view text) {
  // drawText takes the baseline, which lies one ascent below the top of the line.
  const QPointF offset(x, line * lineHeight_ + ascent_);
  painter_.drawText(area_.topLeft() + offset, OneLineForDisplay(text));
}

}  // namespace nuvel
