#pragma once

#include <string>
#include <vector>

namespace nuvel {

class ArticleList;

struct StoredArticle {
  std::string subject;
  // Header, empty line and body, with either kind of line end. Empty for one that has no body yet.
  std::string text = {};
  std::string references = {};
  // Empty for the Message-ID that StoreArticles gives.
  std::string messageId = {};
};

// Puts articles by "Ann Author <ann@example.org>" into an open list, as a fetch would. They are
// numbered from 1 on and dated in that order, and number N has the Message-ID <N@stored.example>.
void StoreArticles(ArticleList& list, const std::vector<StoredArticle>& articles);

}  // namespace nuvel
