/*
 * Stops with a message when no selected article has a stored text, before any printing is started;
 * otherwise hands the main window a callback that prints to the printer it is given.
 */
#include "app/print/print_articles.h"

#include "app/frame/main_win.h"
#include "app/print/article_printout.h"
#include "core/base/message_box.h"

namespace nuvel {

void PrintArticles(const ArticleListView& view, const SetN& articles) {
  const ArticlePrintout printout(view, articles);
  if (!printout.HasStoredText()) {
    MessageBoxFmt(MB_ICONEXCLAMATION, "", kNothingRetrieved, "print");
    return;
  }
  GetNewsReaderMainWin()->Print([&](QPrinter& printer) {
    const HourGlass wait;
    printout.Print(printer);
  });
}

}  // namespace nuvel
