#pragma once

namespace nuvel {

class ArticleListView;
class SetN;

// Asks for a text file, and writes to it those of the list's articles that have a stored text.
void SaveArticlesAs(const ArticleListView& view, const SetN& articles);

}  // namespace nuvel
