#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <string>
#include <string_view>

#include "app/print/line_measure.h"

class QPrinter;

namespace nuvel {

// Writes lines down one page after another, with the margins and the font of the settings. A page
// is begun only for a line that goes on it, so no line means no print job. A printer that fails
// raises XError.
class PageWriter {
 public:
  explicit PageWriter(QPrinter& printer);

  // Whether a page can hold a line below its heading.
  bool HasRoom() const { return linesPerPage_ > kFirstBodyLine; }
  // For the pages that begin from now on.
  void SetHeading(std::string_view heading) { heading_ = heading; }
  // Takes as many lines as the text needs; an empty text takes one.
  void Write(std::string_view text);
  // An empty line, except at the top of a page.
  void Gap() { ++line_; }
  void EndPage() { line_ = linesPerPage_; }
  void Finish();

 private:
  static constexpr int kFirstBodyLine = 3;

  void WriteLine(std::string_view piece);
  void BeginPage();
  void DrawHeading();
  void Draw(double x, int line, std::string_view text);

  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
  LineMeasure measure_;
  QRectF area_;
  double ascent_;
  double lineHeight_;
  int linesPerPage_;
  int line_;
  int page_ = 0;
  std::string heading_;
};

}  // namespace nuvel
