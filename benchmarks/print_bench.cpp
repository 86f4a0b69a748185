// Saving and printing many articles, against the reading and drawing that they cannot do without.

#include <QPainter>
#include <QPrinter>
#include <iterator>
#include <stdexcept>

#include "app/print/article_printout.h"
#include "app/print/save_articles.h"
#include "benchmarks/bench.h"
#include "benchmarks/offscreen_application.h"
#include "core/base/format.h"
#include "core/settings/settings.h"
#include "store/articles/article_list_view.h"
#include "support/app/test_app.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"

namespace nuvel::bench {
namespace {

constexpr int kSavedArticles = 20'000;
constexpr int kPrintedArticles = 500;
constexpr int kBodyLines = 20;
constexpr int kRuns = 5;

// Throwing ends the suite, so no ratio is reported for work that went wrong.
void Require(bool holds, const char* failure) {
  if (!holds) throw std::runtime_error(failure);
}

std::string Body(int article) {
  std::string body;
  for (int line = 0; line < kBodyLines; ++line) {
    body +=
        FormatString("Line %d of article %d, with some words to fill it out.\r\n", line, article);
  }
  return body;
}

std::vector<StoredArticle> Articles(int count) {
  std::vector<StoredArticle> articles;
  for (int article = 0; article < count; ++article) {
    const std::string subject = FormatString("Subject %d", article);
    // A stored text is one header line, an empty line and the body, with CRLF line ends
    // throughout.
    articles.push_back({subject, "Subject: " + subject + "\r\n\r\n" + Body(article)});
  }
  return articles;
}

// As the body-only choice saves them.
std::string ExpectedText(int count) {
  std::string text;
  for (int article = 0; article < count; ++article) {
    // An empty line goes before each article but the first: two articles give the rule, body 0, an
    // empty line, the rule and body 1.
    text += (article == 0 ? "" : "\r\n") + std::string("========\r\n") + Body(article);
  }
  return text;
}

// Rows count from 0, so this selects 0 to count - 1.
SetN FirstOf(int count) {
  SetN rows;
  rows.Fill(count);
  return rows;
}

// Every save has to read the stored text of its articles.
class Drain : public ArticleBodyReader {
 public:
  void Read(std::istream* text, size_t /*length*/) override {
    // The distance to the end iterator can be found only by taking the characters one by one, so
    // the whole text is read. A null stream adds nothing.
    if (text) bytes_ += std::distance(std::istreambuf_iterator<char>(*text), {});
  }
  size_t Bytes() const { return bytes_; }

 private:
  // The total shows afterwards that the articles did have text to read.
  size_t bytes_ = 0;
};

double SecondsToRead(const ArticleListView& view, int count) {
  return MedianSeconds(kRuns, [&] {
    Drain drain;
    for (int article = 0; article < count; ++article) view.List().ReadBody(article, drain);
    Require(drain.Bytes() > 0, "nothing was read");
  });
}

double SecondsToSave(const ArticleListView& view, int count) {
  return MedianSeconds(kRuns, [&] {
    // The second function answers the file dialog that the first one opens, so the time includes
    // the dialog as well as the writing.
    DriveDialog([&] { SaveArticlesAs(view, FirstOf(count)); },
                [](DialogUser& user) { user.ChooseFile("ours.txt"); });
  });
}

// Sets up the caller's printer and returns the same object, so the call can stand where the
// printer is handed on. The file name and page size have to be set before painting starts, since
// that begins the document.
QPrinter& PdfPrinter(QPrinter& printer) {
  printer.setOutputFileName("out.pdf");
  printer.setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

// The lines as the printout lays them out, drawn one under the other.
double SecondsToDrawAtOnce(int count) {
  return MedianSeconds(kRuns, [&] {
    QPrinter printer(QPrinter::HighResolution);
    // Declared after the printer, so it is destroyed first and finishes the document while the
    // printer still exists. That happens inside the timed function, so writing the file counts.
    QPainter painter(&PdfPrinter(printer));
    painter.setFont(QFont("Courier", 10));
    // The metrics depend on the painter's font and on the printer's resolution, so they are read
    // after the font is set and from the painter itself.
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int linesPerPage = printer.height() / lineHeight;
    int line = 0;
    for (int article = 0; article < count; ++article) {
      for (int bodyLine = 0; bodyLine < kBodyLines + 3; ++bodyLine) {
        if (++line == linesPerPage) {
          printer.newPage();
          line = 0;
        }
        painter.drawText(0, line * lineHeight,
                         QString("Line %1 of article %2, with some words to fill it out.")
                             .arg(bodyLine)
                             .arg(article));
      }
    }
  });
}

double SecondsToPrint(const ArticleListView& view, int count) {
  return MedianSeconds(kRuns, [&] {
    // Each run gets a new printer, as in SecondsToDrawAtOnce, so setting one up counts on both
    // sides.
    QPrinter printer(QPrinter::HighResolution);
    ArticlePrintout(view, FirstOf(count)).Print(PdfPrinter(printer));
  });
}

void Run() {
  // Has to exist before the TestApp and outlive it, because Qt's widgets need an application
  // object.
  const OffscreenApplication application;
  TestApp app;
  AddGroups(NewsReaderApp::GetDocMgr(), {"big.group"});
  const ArticleListView view(NewsReaderApp::GetDocMgr(),
                             GroupListId(NewsReaderApp::GetDocMgr(), "big.group"));
  // One group serves both measurements: saving uses all 20,000 articles, printing the first 500.
  StoreArticles(view.List(), Articles(kSavedArticles));
  // Without header fields a saved article is just the rule and its body, which is what
  // ExpectedText builds. Both settings must be in place before the measurements.
  SetIntSetting(SettingId::ArticleSaveArticleFields, 0);
  SetIntSetting(SettingId::PrintFields, 0);

  const double saving = SecondsToSave(view, kSavedArticles);
  // Looks at the file that the last run left. The comparison comes after the timing, so building
  // the expected text costs the figure nothing.
  Require(FileBytes("ours.txt") == ExpectedText(kSavedArticles), "the saved text differs");
  ReportRatio("Save 20,000 articles as text, against reading their stored text", saving,
              SecondsToRead(view, kSavedArticles), 3);
  // The baseline draws the same number of articles with the same font size and page format, so the
  // limit leaves half as much again for selecting, reading and laying out the articles.
  ReportRatio("Print 500 articles to a PDF file, against drawing their lines at once",
              SecondsToPrint(view, kPrintedArticles), SecondsToDrawAtOnce(kPrintedArticles), 1.5);
}

const Suite suite("print", Run);

}  // namespace
}  // namespace nuvel::bench
