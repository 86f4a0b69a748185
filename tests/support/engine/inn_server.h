#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/engine/server_process.h"

namespace nuvel {

// An article to feed. Every field left empty gets a sound value, or is left out.
struct NewsArticle {
  std::string group;
  std::string subject = "A subject";
  std::string messageId = {};  // With its angle brackets.
  std::string references = {};
  std::string body = "A line.\n";  // With either kind of line end, not dot-stuffed.
  std::string from = "Ann Author <ann@example.org>";
  std::string date = {};  // The machine's time, when empty.
};

// A private INN on loopback for as long as it lives. A server that does not start throws.
class InnServer {
 public:
  // With a password, nothing can be read or posted without AUTHINFO.
  explicit InnServer(const std::vector<std::string>& groups = {}, const std::string& user = {},
                     const std::string& password = {});

  int Port() const { return process_.Port(); }
  // Makes this the news server of the settings.
  void UseInSettings() const;

  void AddGroups(const std::vector<std::string>& names);
  // They can be read when this returns. A group numbers its articles from 1, in the order fed.
  void Feed(const std::vector<NewsArticle>& articles);
  // Made-up threads of short articles, the same in every run. A further call carries them on.
  void FeedThreads(const std::string& group, int count);
  // Takes an article off the server.
  void Cancel(const std::string& messageId);
  // Whether the server looks each article up in its storage while it answers XOVER, as it does at
  // first. Without that it answers several times as fast. Holds for connections made after it.
  void CheckArticles(bool checked);

  // The articles of a group as a reader gets them: header, empty line and body, with CR LF and
  // without dot-stuffing.
  std::vector<std::string> Articles(const std::string& group);
  // Of the articles of a group, in their order; quicker than Articles.
  std::vector<std::string> Subjects(const std::string& group);

 private:
  ServerProcess process_;
};

}  // namespace nuvel
