#pragma once

#include <string>
#include <string_view>

#include "online/front_end.h"

// The beginnings of new messages. Each opens a compose window and stores nothing; with an index
// outside the list it does nothing.
namespace nuvel {

class ArticleList;

enum class MailAnswer { Forward, Reply };

void NewArticle(ComposeWindows& windows, std::string_view newsgroups);
void NewEmail(ComposeWindows& windows, std::string_view to = {}, std::string_view subject = {});
void PostNewArticle(ComposeWindows& windows, ArticleList& list);
void PostFollowUp(ComposeWindows& windows, ArticleList& list, int index);
void ReplyOrForward(ComposeWindows& windows, ArticleList& list, int index, MailAnswer answer);

std::string MakeReSubject(std::string_view subject);

}  // namespace nuvel
