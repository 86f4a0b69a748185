#pragma once

namespace nuvel {

class ArticleListView;
class SetN;

// Asks for the printer, and prints those of the list's articles that have a stored text.
void PrintArticles(const ArticleListView& view, const SetN& articles);

}  // namespace nuvel
