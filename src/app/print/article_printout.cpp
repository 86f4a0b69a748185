/*
 * Prints the selected articles one after another into a single PageWriter. Each is first read
 * whole into a string and then scanned from there: the header goes through MSGScanner, and what
 * remains of the same stream is the body. Articles without a text are skipped, and Finish ends the
 * job after the last one.
 */
#include "app/print/article_printout.h"

#include <QPrinter>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/print/header_lines.h"
#include "app/print/page_writer.h"
#include "core/base/format.h"
#include "core/grammar/msg_scanner.h"
#include "core/settings/settings.h"
#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

// Must run before the body is printed, even for HeaderChoice::None, because reading the header is
// what moves the stream on to the body.
void PrintHeader(MSGScanner& scanner, PageWriter& pages) {
  const HeaderChoice choice = HeaderChoiceOf(GetIntSetting(SettingId::PrintFields));
  for (const HeaderLine& line : ReadHeaderLines(scanner, choice)) {
    pages.Write(FormatString("%.50s%.450s", line.name, line.value));
  }
  if (choice != HeaderChoice::None) pages.Gap();
}

// An article is printed only once it has been read whole: a cut one would pass for all of it.
class WholeArticle : public ArticleBodyReader {
 public:
  void Read(std::istream* text, size_t /*length*/) override {
    // The reader is reused, so the text of the previous article has to go before a missing one is
    // reported.
    text_.reset();
    if (text) text_ = std::string(std::istreambuf_iterator<char>(*text), {});
  }

  const std::optional<std::string>& Text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

void PrintArticle(const std::string& article, PageWriter& pages) {
  std::istringstream text(article);
  MSGScanner scanner(text);
  pages.Gap();
  pages.Gap();
  pages.Write(kArticleRule);
  PrintHeader(scanner, pages);
  for (std::string line; std::getline(text, line);) {
    if (line.ends_with('\r')) line.pop_back();
    pages.Write(line);
  }
}

}  // namespace

void ArticlePrintout::Print(QPrinter& printer) const {
  const ArticleList& list = selection_.List();
  printer.setDocName(ToQt(list.GroupName()));
  PageWriter pages(printer);
  if (!pages.HasRoom()) return;
  WholeArticle whole;
  for (const int article : selection_.Articles()) {
    list.ReadBody(article, whole);
    if (!whole.Text()) continue;
    pages.SetHeading(list.GetItem(article).subject);
    PrintArticle(*whole.Text(), pages);
    // This only marks the page as full; the next page begins with the next line, so no empty page
    // follows the last article.
    if (EndsPage(article)) pages.EndPage();
  }
  pages.Finish();
}

bool ArticlePrintout::EndsPage(int article) const {
  const auto breaks = static_cast<PageBreaks>(GetIntSetting(SettingId::PrintPageBreaks));
  return breaks == PageBreaks::BetweenArticles ||
         (breaks == PageBreaks::BetweenThreads && selection_.List().IsLastInThread(article));
}

}  // namespace nuvel
