/*
 * Checks how a stored message is taken apart and put together again: header fields, bodies in
 * their several forms, and the addresses inside fields. The scanner tests read from PieceStream,
 * which cuts the text at awkward places, and then look at what is left in the stream, because
 * several scanners may follow each other on one stream. Copy, Written and Mailboxes turn results
 * into strings, so that the cases can be tables of input and expected text.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "core/grammar/adrs_parser.h"
#include "core/grammar/msg_scanner.h"

namespace nuvel {
namespace {

using namespace std::string_literals;

// Hands its text out in pieces of a given size, as a stored stream does.
class PieceStream : public std::istream, std::streambuf {
 public:
  PieceStream(std::string text, size_t pieceSize)
      : std::istream(this), text_(std::move(text)), pieceSize_(pieceSize) {}

  // Reads from the buffer itself, so an end-of-file state that a scanner has left on the stream
  // does not matter.
  std::string Rest() { return {std::istreambuf_iterator<char>(rdbuf()), {}}; }

 private:
  // The get area points into piece_, so the piece has to be a member and is replaced when it is
  // used up. offset_ cannot pass the end of the text, where substr gives an empty piece and so
  // EOF. The mask turns a byte of 0xFF into 255, which would otherwise look like EOF.
  int underflow() override {
    piece_ = text_.substr(offset_, pieceSize_);
    offset_ += piece_.size();
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
    return piece_.empty() ? EOF : piece_[0] & 0xFF;
  }

  std::string text_;
  std::string piece_;
  size_t pieceSize_;
  size_t offset_ = 0;
};

std::string Copy(MSGScanner& scanner, MsgScanMode mode, std::string_view prefix = {}) {
  std::ostringstream out;
  scanner.CopyBodyQuoted(out, mode, prefix);
  return out.str();
}

std::string Written(const MsgFields& fields) {
  std::ostringstream out;
  fields.Write(out);
  return out.str();
}

TEST(MSGScanner, ReadsTheHeaderAndLeavesTheStreamAtTheBody) {
  // Longer than the largest piece of 4096, so names and values have to be gathered from several
  // pieces.
  const std::string wide(10'000, 'x');
  // Fields are written in an order and spelling of their own, so From comes before Subject
  // whatever the input had. A second To replaces the first, and the folded "Cc: folded" goes the
  // way of the unknown field it continues. "Subject : x", with its blank before the colon, is no
  // field: it ends the header and is itself consumed, so the rest starts at Cc.
  const struct {
    std::string text, fields, rest;
  } cases[] = {
      {"subject:   Hello \r\nFROM:\ta\r\n\r\n body", "From: a\r\nSubject: Hello \r\n", " body"},
      {"Subject: a\r\n\t b\r\n\r\n\r\n", "Subject: a b\r\n", "\r\n"},
      {"To: 1\r\nX-Foo: bar\r\n Cc: folded\r\nTo: 2\r\n\r\nx", "To: 2\r\n", "x"},
      {"To: 1\r\nSubject : x\r\nCc: 2\r\n", "To: 1\r\n", "Cc: 2\r\n"},
      {"To: cut short", "To: cut short\r\n", ""},
      {"\r\nTo: body", "", "To: body"},
      {"X-Field-Body: a\r\nx-field-eof: b\r\nTo: 1\r\n\r\nx", "To: 1\r\n", "x"},
      {wide + ": a\r\nTo:" + std::string(500, ' ') + wide + "\r\n" + std::string(500, '\t') +
           "b\r\n\r\nx",
       "To: " + wide + " b\r\n", "x"},
  };
  for (const auto& [text, expected, rest] : cases) {
    // Pieces of 1 and 3 also part a CR from its LF; with 4096 the scanner gets body text along
    // with the header and must still leave it in the stream.
    for (const size_t pieceSize : {1, 3, 4096}) {
      SCOPED_TRACE(text.substr(0, 40));
      PieceStream in(text, pieceSize);
      MSGScanner scanner(in);
      MsgFields fields;
      scanner.ReadFields(fields);
      EXPECT_EQ(Written(fields), expected);
      // For "\r\nTo: body" this is 10 - 8 = 2, the empty line alone.
      EXPECT_EQ(scanner.Consumed(), std::ssize(text) - std::ssize(rest));
      EXPECT_EQ(in.Rest(), rest);
    }
  }
}

TEST(MSGScanner, StepsThroughNamesAsWrittenAndThenThroughLines) {
  MSGScanner scanner("subject:   Hello\r\nX-Foo: unread\r\n\r\na\rb\r\n\r\nlast");
  std::string name;
  EXPECT_EQ(scanner.NextField(&name), FIELD::Subject);
  EXPECT_EQ(name + "|" + scanner.FieldValue(), "subject:   |Hello");
  // The value of X-Foo is not asked for, and the next call passes over it.
  EXPECT_EQ(scanner.NextField(), FIELD::Unknown);
  EXPECT_EQ(scanner.NextField(), FIELD::Body);
  // A lone CR does not end a line, and the last line counts although it has no line end.
  for (const char* line : {"a\rb", "", "last"}) EXPECT_EQ(scanner.NextLine(), line);
  EXPECT_EQ(scanner.NextLine(), std::nullopt);
  EXPECT_EQ(scanner.NextField(), FIELD::Eof);
}

// Trying the name pattern from each character in turn would take minutes.
TEST(MSGScanner, AHugeLineWithoutAColonIsPassedOnce) {
  const std::string text(1'000'000, 'x');
  EXPECT_EQ(MSGScanner(text).NextField(), FIELD::Eof);
}

TEST(MSGScanner, CopiesABodyInEachForm) {
  // PlainBody puts the prefix before lines that are not empty and completes the last line.
  // RecordBody takes one dot off a stuffed line and stops at a line with a single dot, so y is not
  // copied. Transmission begins with an empty line, doubles a leading dot and closes with a single
  // one. Bare LFs are dropped before dots are looked at: in "\n.\r\n" the dot thereby comes to the
  // start of its line and is doubled.
  const struct {
    MsgScanMode mode;
    // The s suffix on the literals with \0 keeps their whole length; as plain literals they would
    // end at that byte.
    std::string prefix, text, copy;
  } cases[] = {
      {MsgScanMode::PlainBody, "> ", "a\r\n\r\nb", "> a\r\n\r\n> b\r\n"},
      {MsgScanMode::PlainBody, "", ".\r\n..a\rb\0c\xFF\r\n"s, ".\r\n..a\rb\0c\xFF\r\n"s},
      {MsgScanMode::PlainBody, "", "bare\nfeeds\n", "barefeeds\r\n"},
      {MsgScanMode::PlainBody, ">", "", ""},
      {MsgScanMode::RecordBody, "", "..x\r\n..\r\n...\r\na.\r\n.\r\ny", ".x\r\n.\r\n..\r\na.\r\n"},
      {MsgScanMode::RecordBody, "", "no\r\nend", "no\r\nend\r\n"},
      {MsgScanMode::Transmission, "", "a\r\n.b", "\r\na\r\n..b\r\n.\r\n"},
      {MsgScanMode::Transmission, "", ".b", "\r\n..b\r\n.\r\n"},
      {MsgScanMode::Transmission, "", "a\r\n\n.\r\nb", "\r\na\r\n..\r\nb\r\n.\r\n"},
      {MsgScanMode::Transmission, "", "", "\r\n.\r\n"},
  };
  for (const auto& [mode, prefix, text, copy] : cases) {
    MSGScanner ofText(text);
    EXPECT_EQ(Copy(ofText, mode, prefix), copy);
    PieceStream in(text, 1);
    MSGScanner ofStream(in);
    EXPECT_EQ(Copy(ofStream, mode, prefix), copy);
  }
}

TEST(MSGScanner, EachRecordCanHaveAScannerOfItsOwn) {
  std::string body;
  // Every seventh line, beginning with the first, is a lone dot, which would end the record early
  // if it were not doubled on the way in and reduced again on the way out.
  for (int line = 0; line < 2000; ++line) body += line % 7 ? "text\r\n" : ".\r\n";
  MSGScanner source(body);
  // The empty line with which Transmission begins also serves as the end of the header.
  const std::string record = "X-Signature: s\r\n" + Copy(source, MsgScanMode::Transmission);
  // A record has 11449 bytes and so ends inside a piece of 512. Each scanner must stop right
  // behind the closing dot, whether it copied or skipped the body, or the next one would start in
  // the wrong place.
  PieceStream in(record + record + record, 512);
  for (const bool skips : {false, true, false}) {
    MSGScanner scanner(in);
    MsgFields fields;
    scanner.ReadFields(fields);
    EXPECT_EQ(fields.Value(FIELD::XSignature), "s");
    if (skips) {
      scanner.SkipBody();
    } else {
      EXPECT_EQ(Copy(scanner, MsgScanMode::RecordBody), body);
    }
    EXPECT_EQ(scanner.Consumed(), std::ssize(record));
  }
  EXPECT_TRUE(MSGScanner(in).AtEnd());
}

TEST(MsgFields, AValueCannotAddAHeaderLine) {
  MsgFields fields;
  // CR and LF each become one blank, which is why two blanks stand before Bcc and one before b.
  fields.Set(FIELD::Subject, "a\r\nBcc: spy@host\nb");
  EXPECT_EQ(Written(fields), "Subject: a  Bcc: spy@host b\r\n");
}

TEST(MakeAngleAddress, EscapesTheLocalPartAndStaysOnOneLine) {
  EXPECT_EQ(MakeAngleAddress("sales desk.a@\"", "host"), "<sales\\ desk.a\\@\\\"@host>");
  // In the local part CR and LF turn into blanks, which are then escaped; in the domain they
  // become blanks without a backslash.
  EXPECT_EQ(MakeAngleAddress("a\r\nb", "[\r\nRSET]"), "<a\\ \\ b@[  RSET]>");
  // The explicit lengths of 6 and 4 carry the text past its \0. Control characters turn into
  // blanks, but the tab stays and is escaped.
  EXPECT_EQ(MakeAngleAddress(std::string("a\0\x1B\x7F\tb", 6), std::string("[\0\x1F]", 4)),
            "<a\\ \\ \\ \\\tb@[  ]>");
}

// "local|domain|phrase;" for each mailbox, and "!" after an error.
std::string Mailboxes(ADRSParser& parser, std::string_view text) {
  struct Recorder : AddressHandler {
    // The views are written out during the call, so nothing depends on how long the parser keeps
    // them.
    void Handle(std::string_view local, std::string_view domain, std::string_view phrase) override {
      seen << local << "|" << domain << "|" << phrase << ";";
    }
    std::ostringstream seen;
  } recorder;
  if (!parser.Parse(text, recorder)) recorder.seen << "!";
  return recorder.seen.str();
}

TEST(ADRSParser, HandsOverEachMailboxUpToAnError) {
  // Mailboxes are handed over while the text is read, so "a@b," delivers a@b before the trailing
  // comma fails. Relay routes and group names are dropped. A comment supplies the phrase of a bare
  // address, with its backslashes removed, but not that of one in angle brackets. A dot in a
  // phrase needs quotes: "Joe Q. Public" passes with them and fails without.
  const std::pair<std::string, std::string> cases[] = {
      {"desk@host (Sales (\\)) Desk)", "desk|host|Sales ()) Desk;"},
      {"<desk@host> (Desk), Sales Desk <d@h> (x)", "desk|host|;d|h|Sales Desk;"},
      {"\"sales desk\".x@[10.1.2.3]", "sales desk.x|[10.1.2.3]|;"},
      {"<@relay1,@relay2:desk@host>", "desk|host|;"},
      {"G: , a@b,, c@d;,\n e@f", "a|b|;c|d|;e|f|;"},
      {"a@b,", "a|b|;!"},
      {"a@b\r", "a|b|;!"},
      {"", "!"},
      {"desk", "!"},
      {"desk@", "!"},
      {"(note) desk@host", "!"},
      {"\"open@host", "!"},
      {"a@[1[2]", "!"},
      {"a@b (open\\", "a|b|;!"},
      {"J\xF6rg <a@b>", "!"},
      {std::string(200, 'a') + "@b", "!"},
      // RFC 822, appendix A.
      {"Alfred Neuman <Neuman@BBN-TENEXA>", "Neuman|BBN-TENEXA|Alfred Neuman;"},
      {"George Jones<Group@Host>", "Group|Host|George Jones;"},
      {"\"Al Neuman\"@Mad-Host, Sam.Irving@Other-Host",
       "Al Neuman|Mad-Host|;Sam.Irving|Other-Host|;"},
      {"Cruisers:  Port@Portugal, Jones@SEA;, Another@Somewhere.SomeOrg",
       "Port|Portugal|;Jones|SEA|;Another|Somewhere.SomeOrg|;"},
      {"Important folk: Tom Softwood <Balsa@Tree.Root>, \"Sam Irving\"@Other-Host;, Standard "
       "Distribution: /main/davis/people/standard@Other-Host, "
       "\"<Jones>standard.dist.3\"@Tops-20-Host>;",
       "Balsa|Tree.Root|Tom Softwood;Sam "
       "Irving|Other-Host|;/main/davis/people/standard|Other-Host|;"
       "<Jones>standard.dist.3|Tops-20-Host|;!"},
      {"\"George, Ted\" <Shared@Group.Arpanet>", "Shared|Group.Arpanet|George, Ted;"},
      {"Wilt . (the  Stilt) Chamberlain@NBA.US", "!"},
      {"Gourmets:  Pompous Person <WhoZiWhatZit@Cordon-Bleu>, Childs@WGBH.Boston, Galloping "
       "Gourmet@ANT.Down-Under (Australian National Television), Cheapie@Discount-Liquors;",
       "WhoZiWhatZit|Cordon-Bleu|Pompous Person;Childs|WGBH.Boston|;!"},
      // RFC 5322, appendix A.
      {"Mary Smith <mary@x.test>, jdoe@example.org, Who? <one@y.test>",
       "mary|x.test|Mary Smith;jdoe|example.org|;one|y.test|Who?;"},
      {"<boss@nil.test>, \"Giant; \\\"Big\\\" Box\" <sysservices@example.net>",
       "boss|nil.test|;sysservices|example.net|Giant; \"Big\" Box;"},
      {"\"Joe Q. Public\" <john.q.public@example.com>", "john.q.public|example.com|Joe Q. Public;"},
      {"A Group:Ed Jones <c@a.test>,joe@where.test,John <jdoe@one.test>;",
       "c|a.test|Ed Jones;joe|where.test|;jdoe|one.test|John;"},
      {"Undisclosed recipients:;", ""},
      {"Mary Smith <@node.test:mary@example.net>, , jdoe@test  . example",
       "mary|example.net|Mary Smith;!"},
      {"Joe Q. Public <john.q.public@example.com>", "!"},
      {"Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>", "!"},
  };
  // One parser serves all the cases, so a text that fails must not affect the one after it.
  ADRSParser parser;
  for (const auto& [text, expected] : cases) EXPECT_EQ(Mailboxes(parser, text), expected) << text;
  std::istringstream in("a@b (c)");
  EXPECT_TRUE(parser.Check(in));
}

}  // namespace
}  // namespace nuvel
