/*
 * Checks what a compose window is given when an article is answered or forwarded. A test stores
 * articles in one group, calls PostFollowUp or ReplyOrForward with an index into the list, and
 * reads header and body from the newest window that the recorder holds. Windows pile up during a
 * test, so a call that opens none leaves the previous answer in view.
 */
#include "online/outbox/replies.h"

#include <gmock/gmock.h>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "store/articles/article_list_view.h"
#include "store/articles/overview_line.h"
#include "support/engine/recording_compose_windows.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"

namespace nuvel {
namespace {

// The backslash and n behind "100%" are two literal characters, so the subject would change if
// text from an article were read as a template.
constexpr const char* kText =
    "From: Ann Author <ann@example.org>\nDate: Monday\nSubject: 100% \\n\nReply-To: desk@x\n"
    "Followup-To: a.b,c.d\nX-Attachment: /etc/passwd\n\none\n\n.two\n";

class Replies : public testing::Test, protected TestStore {
 protected:
  const RecordingComposeWindows::Opened& Last() const { return windows.opened.back(); }
  std::string Header() const {
    std::ostringstream header;
    Last().fields.Write(header);
    return header.str();
  }

  RecordingComposeWindows windows;
  // Order matters here: docMgr comes from the base class and exists before view needs it, and list
  // refers into view.
  ArticleListView view{docMgr, AddGroup("misc.test")};
  ArticleList& list = view.List();
};

TEST_F(Replies, AnswersGoWhereTheArticleAsks) {
  StoreArticles(list, {{"RE:re:  Topic", kText, "<root@x>"}});
  // The subject is that of the list entry, its stacked prefixes cut to one, and not the Subject
  // line in kText. The article's X-Attachment must not turn up in the answer.
  PostFollowUp(windows, list, 0);
  EXPECT_EQ(Header(), WithCrLf("Subject: Re: Topic\nNewsgroups: a.b,c.d\n"
                               "References: <root@x> <1@stored.example>\n"));
  EXPECT_EQ(Last().body, WithCrLf("Ann Author <ann@example.org> wrote:\n\n>one\n\n>.two\n\n"));

  // Reply-To wins over From. Followup-To steers follow-ups alone, so the mail names the article's
  // own group.
  ReplyOrForward(windows, list, 0, MailAnswer::Reply);
  EXPECT_EQ(Header(), WithCrLf("Subject: Re: Topic\nTo: desk@x\nNewsgroups: misc.test\n"));
  EXPECT_THAT(Last().body, testing::StartsWith("On Monday, you wrote:\r\n\r\n>one"));

  // With one article stored, 1 and -1 both lie outside the list; the count stays at two windows.
  PostFollowUp(windows, list, 1);
  ReplyOrForward(windows, list, -1, MailAnswer::Reply);
  EXPECT_EQ(windows.opened.size(), 2u);
}

TEST_F(Replies, ArticleWithoutABodyStillFillsTheHeader) {
  StoreArticles(list, {{"Topic"}});
  PostFollowUp(windows, list, 0);
  EXPECT_EQ(Header(), WithCrLf("Subject: Re: Topic\nNewsgroups: misc.test\n"
                               "References: <1@stored.example>\n"));
  EXPECT_EQ(Last().body, "\r\n");
  ReplyOrForward(windows, list, 0, MailAnswer::Reply);
  EXPECT_EQ(Last().fields.Value(FIELD::To), "Ann Author <ann@example.org>");
}

TEST_F(Replies, OnlyAForwardCarriesTheTextWhenQuotingIsOff) {
  StoreArticles(list, {{"Topic", kText}});
  SetIntSetting(SettingId::MessageIncludeOriginalText, 0);
  SetIntSetting(SettingId::MessageQuoteForwardedText, 0);
  PostFollowUp(windows, list, 0);
  EXPECT_EQ(Last().body, "\r\n");
  ReplyOrForward(windows, list, 0, MailAnswer::Forward);
  EXPECT_THAT(Header(), testing::HasSubstr("To: \r\n"));
  EXPECT_EQ(Last().body,
            WithCrLf("In misc.test, Ann Author <ann@example.org> wrote:\n\none\n\n.two\n\n"));
}

TEST_F(Replies, AttributionFollowsItsTemplate) {
  StoreArticles(list, {{"Topic", kText}});
  const std::pair<const char*, const char*> cases[] = {
      {"%FULL% in %news%", "Ann Author in misc.test\n"},
      {"%subject%|%unknown%|%cc%|%%", "100% \\n|||%\n"},
      {"a\\Nb\\tc\\%d\\", "a\nb\tc%d\n"},
      {"on %date", "on Monday\n"},
      {"", ""},
  };
  // The cut before ">one" leaves the attribution alone. A filled template gets one line end, an
  // empty one gets none, and unknown or absent fields become nothing.
  for (const auto& [pattern, attribution] : cases) {
    SetStringSetting(SettingId::MessageFollowUpString, pattern);
    PostFollowUp(windows, list, 0);
    EXPECT_EQ(Last().body.substr(0, Last().body.find(">one")), WithCrLf(attribution));
  }
}

TEST_F(Replies, OldestReferencesMakeWay) {
  const auto ids = [](int first) {
    std::string text;
    for (int id = first; id < 110; ++id) text += FormatString("<%05d@x> ", id);
    return text;
  };
  StoreArticles(list, {{"Topic", "", TrimBlanks(ids(0))}});
  PostFollowUp(windows, list, 0);
  // An id and its blank take 10 characters. Twelve ids go: the 98 left make 980, and the parent's
  // 18 bring that to 998, where one more would give 1,008.
  EXPECT_EQ(Last().fields.Value(FIELD::References), ids(12) + "<1@stored.example>");
}

// Only a damaged or hostile server gives such an id; a post that names it would be refused.
TEST_F(Replies, ParentIdTooLongToBeAMessageIdIsLeftOutOfTheReferences) {
  // 251 characters, one over the limit.
  const std::string overlong = "<" + std::string(249, 'i') + ">";
  StoreArticles(list, {{"Topic", "", "<root@x>", overlong}});
  PostFollowUp(windows, list, 0);
  EXPECT_EQ(Last().fields.Value(FIELD::References), "<root@x>");
}

// An id of 2,000 bytes beside a long subject is kept as its first 250 bytes, with no closing
// bracket: a reference that names no article and that a server refuses.
TEST_F(Replies, ParentIdCutWhenItsOverviewLineWasShortenedIsLeftOutOfTheReferences) {
  const std::string overlong = "<" + std::string(1998, 'i') + ">";
  StoreArticles(list, {{std::string(1900, 's'), "", "<root@x>", overlong}});
  // Proves that the id was cut to exactly the limit, so that its length alone no longer gives it
  // away.
  ASSERT_EQ(list.GetItem(0).messageId.size(), kMaxMessageIdLength);
  PostFollowUp(windows, list, 0);
  EXPECT_EQ(Last().fields.Value(FIELD::References), "<root@x>");
}

}  // namespace
}  // namespace nuvel
