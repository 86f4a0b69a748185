/*
 * Fills an article list in two passes. The first turns each article into an overview line and
 * merges them all; the second writes the bodies, which need the indexes that exist only after the
 * merge.
 */
#include "support/engine/stored_articles.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/time/zoned_time.h"
#include "platform/system/clock.h"
#include "store/articles/article_list.h"
#include "store/articles/body_writer.h"
#include "store/articles/new_articles_buf.h"

namespace nuvel {
namespace {

std::string OverviewOf(const StoredArticle& article, uint32_t number) {
  // Starts an hour back and adds a second per number, so article 3 is two seconds younger than
  // article 1.
  const int64_t date = Clock::Get().UtcSeconds() - kSecondsPerHour + number;
  const std::string id =
      article.messageId.empty() ? FormatWhole("<%u@stored.example>", number) : article.messageId;
  // The fields of an NNTP overview line. The last two, the byte and line counts, are the same for
  // every article, whatever its text.
  return FormatWhole("%u\t%s\tAnn Author <ann@example.org>\t%s\t%s\t%s\t100\t1", number,
                     article.subject, ZonedTime::FromEpoch(date, {}).FormatRfc822(), id,
                     article.references);
}

void StoreBody(ArticleList& list, int index, const std::string& text) {
  const std::unique_ptr<BodyWriter> writer = list.BeginBodyWrite(index);
  writer->Write(WithCrLf(text));
  list.EndBodyWrite(index, writer.get());
}

}  // namespace

void StoreArticles(ArticleList& list, const std::vector<StoredArticle>& articles) {
  // Continues after what the list holds: with a highest number of 4, two articles become 5 and 6.
  const uint32_t first = list.GetHighestNumber() + 1;
  const auto count = static_cast<uint32_t>(articles.size());
  const auto headers = list.BeginNewArticles(HeaderFetchMode::New, 1, first + count - 1);
  for (uint32_t i = 0; i < count; ++i) headers->AddOverviewLine(OverviewOf(articles[i], first + i));
  list.MergeNewArticles(*headers, true);

  for (int index = 0; index < list.Count(); ++index) {
    const uint32_t number = list.ArticleNumber(index);
    // Matches by number, since the index says nothing about the place in `articles`: with `first`
    // at 5, number 6 takes articles[1]. Older articles must be passed over first, as the unsigned
    // difference would wrap around.
    if (number < first || articles[number - first].text.empty()) continue;
    StoreBody(list, index, articles[number - first].text);
  }
}

}  // namespace nuvel
