#pragma once

#include "app/print/article_selection.h"

class QPrinter;

namespace nuvel {

// The numbers are those of the setting.
enum class PageBreaks { None, BetweenArticles, BetweenThreads };

// Articles on paper, as the page setup has them.
class ArticlePrintout {
 public:
  ArticlePrintout(const ArticleListView& view, const SetN& articles) : selection_(view, articles) {}

  // Starts no print job when there is nothing to print, or a page is too short for it.
  void Print(QPrinter& printer) const;
  bool HasStoredText() const { return selection_.HasStoredText(); }

 private:
  bool EndsPage(int article) const;

  ArticleSelection selection_;
};

}  // namespace nuvel
