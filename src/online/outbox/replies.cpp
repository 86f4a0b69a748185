/*
 * Prepares new messages and hands them to a compose window. For an answer, MsgFieldsReader reads
 * the article during its own construction and collects the header fields and a body with the
 * quoted text. PostFollowUp and ReplyOrForward combine those fields with the article's entry in
 * the list, and the body moves on to the window through OpenNew. The quoting settings are read
 * first, as the body is made while the article is read.
 */
#include "online/outbox/replies.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/grammar/msg_scanner.h"
#include "core/settings/settings.h"
#include "core/text/text_buf.h"
#include "online/outbox/attribution.h"
#include "store/articles/article_list.h"
#include "store/articles/overview_line.h"
#include "store/articles/subject.h"

namespace nuvel {
namespace {

constexpr size_t kMaxReferencesLength = 1000;

// How the answered article appears in the new message.
struct Quoting {
  bool included;
  // Names the setting with the pattern for the line above the quoted text; an empty pattern gives
  // no such line.
  SettingId attribution;
  // Empty for a forwarded text that is not to be marked as quoted.
  std::string prefix;
};

Quoting AnswerQuoting(SettingId attribution) {
  return {GetIntSetting(SettingId::MessageIncludeOriginalText) != 0, attribution,
          GetStringSetting(SettingId::MessageQuotePrefix)};
}

Quoting ForwardQuoting() {
  const bool quoted = GetIntSetting(SettingId::MessageQuoteForwardedText) != 0;
  return {true, SettingId::MessageForwardString,
          quoted ? GetStringSetting(SettingId::MessageQuotePrefix) : ""};
}

// Reads the article that is answered, and makes the body of the answer from it.
class MsgFieldsReader : public ArticleBodyReader {
 public:
  MsgFieldsReader(const ArticleList& list, int index, Quoting quoting)
      : item_(list.GetItem(index)), groupName_(list.GroupName()), quoting_(std::move(quoting)) {
    // Passes on an object whose constructor is still running. Read can already use fields_ and
    // body_, because members are initialised before the constructor's body starts.
    list.ReadBody(index, *this);
  }

  void Read(std::istream* text, size_t /*length*/) final {
    // Without a text the fields and the body stay empty, and the window opens without a quotation.
    if (!text) return;
    MSGScanner scanner(*text);
    // The fields come first: this brings the scanner to the body, and the attribution line is
    // expanded from them.
    scanner.ReadFields(fields_);
    if (quoting_.included) Quote(scanner);
  }

  const ArticleItem& Item() const { return item_; }
  std::string FieldOr(FIELD field, std::string fallback) const {
    fields_.Get(field, fallback);
    return fallback;
  }
  std::unique_ptr<TextBuf> TakeBody() { return std::move(body_); }

 private:
  void Quote(MSGScanner& scanner) {
    OTextBufStream out(*body_);
    const std::string& pattern = GetStringSetting(quoting_.attribution);
    if (!pattern.empty()) {
      out << ExpandAttribution(pattern, {fields_, item_.AuthorName(), groupName_}) << kCrLf;
    }
    scanner.CopyBodyQuoted(out, MsgScanMode::PlainBody, quoting_.prefix);
    out << kCrLf;
  }

  ArticleItem item_;
  std::string groupName_;
  Quoting quoting_;
  MsgFields fields_;
  std::unique_ptr<TextBuf> body_ = std::make_unique<TextBuf>();
};

// The oldest references make way.
// A parent's id too long to be a message id, which only a damaged or hostile server gives, would
// have the post refused: it is left out, and so is the cut one that its shortened overview line
// keeps, which has lost its closing bracket.
std::string FollowUpReferences(const ArticleItem& parent) {
  const std::string& id = parent.messageId;
  std::string_view older = parent.references;
  if (id.size() > kMaxMessageIdLength || !id.ends_with('>')) return std::string(older);
  // Lets the loop end: with an id of 1000 characters the sum would stay at 1001 even after the
  // last reference had gone.
  const bool idLeavesRoom = id.size() + 1 < kMaxReferencesLength;
  while (idLeavesRoom && older.size() + 1 + id.size() > kMaxReferencesLength) {
    // Each pass drops everything before the second '<', or all that is left when there is none.
    // With 980 characters of references and an id of 40 the sum is 1021; without a first reference
    // of 30, space included, it is 991 and fits.
    const size_t first = older.find('<');
    const size_t second = first == std::string::npos ? first : older.find('<', first + 1);
    older.remove_prefix(std::min(second, older.size()));
  }
  return older.empty() ? id : std::string(older) + " " + id;
}

bool Holds(const ArticleList& list, int index) { return index >= 0 && index < list.Count(); }

void OpenNew(ComposeWindows& windows, const MsgFields& fields,
             std::unique_ptr<TextBuf> body = std::make_unique<TextBuf>()) {
  windows.Open(0, 0, std::make_unique<MsgFields>(fields), std::move(body));
}

}  // namespace

std::string MakeReSubject(std::string_view subject) {
  // Prefixes that the subject already has are skipped, so that they do not pile up over a thread.
  return FormatString("Re: %.500s", SkipRePrefixes(subject));
}

void NewArticle(ComposeWindows& windows, std::string_view newsgroups) {
  MsgFields fields;
  fields.Set(FIELD::Newsgroups, newsgroups);
  OpenNew(windows, fields);
}

void NewEmail(ComposeWindows& windows, std::string_view to, std::string_view subject) {
  MsgFields fields;
  fields.Set(FIELD::To, to);
  fields.Set(FIELD::Subject, subject);
  OpenNew(windows, fields);
}

void PostNewArticle(ComposeWindows& windows, ArticleList& list) {
  NewArticle(windows, list.GroupName());
}

void PostFollowUp(ComposeWindows& windows, ArticleList& list, int index) {
  // Must come before the reader, which uses the index for the item and the body without a check of
  // its own.
  if (!Holds(list, index)) return;
  MsgFieldsReader article(list, index, AnswerQuoting(SettingId::MessageFollowUpString));
  MsgFields fields;
  fields.Set(FIELD::Newsgroups, article.FieldOr(FIELD::FollowupTo, list.GroupName()));
  fields.Set(FIELD::Subject, MakeReSubject(article.Item().subject));
  fields.Set(FIELD::References, FollowUpReferences(article.Item()));
  OpenNew(windows, fields, article.TakeBody());
}

void ReplyOrForward(ComposeWindows& windows, ArticleList& list, int index, MailAnswer answer) {
  if (!Holds(list, index)) return;
  const bool reply = answer == MailAnswer::Reply;
  MsgFieldsReader article(
      list, index, reply ? AnswerQuoting(SettingId::MessageMailReplyString) : ForwardQuoting());
  MsgFields fields;
  // The author from the list is used where the article names no reply address. A forwarded message
  // opens without a recipient.
  fields.Set(FIELD::To, reply ? article.FieldOr(FIELD::ReplyTo, article.Item().author) : "");
  // Only chooses the signature, and is not sent.
  fields.Set(FIELD::Newsgroups, list.GroupName());
  fields.Set(FIELD::Subject, MakeReSubject(article.Item().subject));
  OpenNew(windows, fields, article.TakeBody());
}

}  // namespace nuvel
