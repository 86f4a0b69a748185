#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/documents/doc_mgr.h"

namespace nuvel {

// Distinct names in hierarchies like those of a real server, in no order; always the same ones.
std::vector<std::string> MadeUpGroupNames(int count);

// Gives a listed group that many more unread articles, each a thread of its own.
void AddUnreadArticles(DocMgr& docMgr, std::string_view group, int count);

}  // namespace nuvel
