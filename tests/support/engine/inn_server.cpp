/*
 * Turns calls into requests to a news server in a process of its own. A request is a word and a
 * flat list of strings, so the number and order of the fields carry the meaning.
 */
#include "support/engine/inn_server.h"

#include "core/settings/settings.h"

namespace nuvel {
namespace {

ServerProcess::Fields Joined(ServerProcess::Fields first, const ServerProcess::Fields& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

// User and password are sent even when empty, so the groups start at the third field.
InnServer::InnServer(const std::vector<std::string>& groups, const std::string& user,
                     const std::string& password)
    : process_("news", Joined({user, password}, groups)) {}

void InnServer::UseInSettings() const {
  SetStringSetting(SettingId::ServersNewsServer, "127.0.0.1");
  SetIntSetting(SettingId::ServersNNTPPort, Port());
}

void InnServer::AddGroups(const std::vector<std::string>& names) { process_.Ask("groups", names); }

// Each article adds exactly seven fields, empty ones included; two articles make 14. Leaving one
// out would shift the fields of those behind it. All go in one request.
void InnServer::Feed(const std::vector<NewsArticle>& articles) {
  ServerProcess::Fields fields;
  for (const NewsArticle& article : articles) {
    fields.insert(fields.end(), {article.group, article.subject, article.messageId,
                                 article.references, article.body, article.from, article.date});
  }
  process_.Ask("feed", fields);
}

void InnServer::FeedThreads(const std::string& group, int count) {
  process_.Ask("threads", {group, std::to_string(count)});
}

std::vector<std::string> InnServer::Subjects(const std::string& group) {
  return process_.Ask("subjects", {group});
}

void InnServer::Cancel(const std::string& messageId) { process_.Ask("cancel", {messageId}); }

void InnServer::CheckArticles(bool checked) { process_.Ask("check", {checked ? "yes" : "no"}); }

std::vector<std::string> InnServer::Articles(const std::string& group) {
  return process_.Ask("articles", {group});
}

}  // namespace nuvel
