// Texts from servers and users, cut up and stitched together at random: no grammar may raise,
// crash or hang on any of them, and what each one promises about its input still holds.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/grammar/adrs_parser.h"
#include "core/time/date_time.h"
#include "core/time/zoned_time.h"
#include "support/engine/fake_clock.h"
#include "support/engine/message_round_trip.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

constexpr int kTextsPerGrammar = 2000;

// Makes texts near the good ones: with characters that mean something to the grammar, bytes of
// any value, pieces of the text repeated and long runs of one character.
class RaggedTexts {
 public:
  // Neither argument may be empty, because Next and AnyCharacter index into them without a check.
  RaggedTexts(std::vector<std::string> good, std::string meaningful)
      : good_(std::move(good)), meaningful_(std::move(meaningful)) {}

  // Makes one to six changes to a fresh copy of a good text, so the damage does not pile up from
  // call to call.
  std::string Next() {
    std::string text = good_[Below(good_.size())];
    for (size_t changes = 1 + Below(6); changes > 0; --changes) Change(text);
    return text;
  }

 private:
  // Gives 0 to bound - 1. A bound of 0 does occur, when Change copies from a text that has become
  // empty, and would be a division by zero.
  size_t Below(size_t bound) { return bound == 0 ? 0 : random_() % bound; }

  char AnyCharacter() {
    // One character in three can be any byte; the others come from those the grammar cares about.
    return Below(3) == 0 ? static_cast<char>(Below(256)) : meaningful_[Below(meaningful_.size())];
  }

  void Change(std::string& text) {
    // The end of the text is a valid place too. insert and erase accept it, but replacing a
    // character needs the check below.
    const size_t at = Below(text.size() + 1);
    switch (Below(5)) {
      case 0:
        text.insert(at, 1, AnyCharacter());
        break;
      case 1:
        text.erase(at, 1);
        break;
      case 2:
        if (at < text.size()) text[at] = AnyCharacter();
        break;
      case 3:
        // substr makes a copy first, so the text can be inserted into itself; up to 19 characters
        // are repeated, fewer near the end.
        text.insert(at, text.substr(Below(text.size()), Below(20)));
        break;
      default:
        // AnyCharacter is called once, which makes this a run of up to 399 equal characters.
        text.insert(at, Below(400), AnyCharacter());
    }
  }

  std::vector<std::string> good_;
  std::string meaningful_;
  // The fixed seed gives the same sequence in every run, so a failing text comes up again.
  std::mt19937 random_{1996};
};

class RaggedInput : public testing::Test {
 protected:
  Workspace workspace;
  FakeClock clock;
};

TEST_F(RaggedInput, AddressListsAreTakenOrRefused) {
  RaggedTexts texts({"Sales Desk <desk@host>, a@b", "G: <@r1,@r2:d@h>, \"q\\\" x\"@[1.2] (c (n));",
                     "<boss@nil.test> (Boss)"},
                    "<>@.,:;()[]\"\\ \tab\r\n");
  ADRSParser parser;
  for (int i = 0; i < kTextsPerGrammar; ++i) {
    const std::string text = texts.Next();
    std::istringstream in(text);
    // Nobody knows the right verdict on a random text, so the two ways of reading it, from memory
    // and from a stream, are held against each other.
    EXPECT_EQ(parser.Check(text), parser.Check(in)) << text;
  }
}

TEST_F(RaggedInput, MessagesAreReadToTheirEndAndTheirBodiesSurviveDotStuffing) {
  RaggedTexts texts({"Subject: a\r\n\tb\r\nX-Foo: y\r\nTo:x\r\n\r\nbody\r\n..x\r\n.\r\nrest",
                     "From: a\r\n\r\n.\r\n..\r\n\r\n.a\r\n", "X-Field-EOF: 1\r\n\r\na\rb\n.c"},
                    "\r\n.: \tXab-");
  for (int i = 0; i < kTextsPerGrammar; ++i) {
    const std::string text = texts.Next();
    SCOPED_TRACE(testing::PrintToString(text));
    const MessageRoundTrip message = RoundTripMessage(text);
    EXPECT_TRUE(message.readToEnd);
    // Here too the text is its own measure: the body that comes back from storage must equal the
    // one that went in.
    EXPECT_EQ(message.storedBody, message.body);
  }
}

TEST_F(RaggedInput, EveryHeaderDateGivesOneMoment) {
  RaggedTexts texts({"Tue, 05 Mar 1996 10:00:00 -0500", "5 Mar 96 10:00 GMT",
                     "07 Jul 1996 13:05:00 -0400 (EDT)", "21 Nov 1997 09(x):55 : 06 XYZ (e(d)\\)"},
                    "0123456789 :,+-()ESTGMabcZ\\\t");
  for (int i = 0; i < kTextsPerGrammar; ++i) {
    const std::string text = texts.Next();
    // Two conversions of the same header have to agree on the second, also where the date makes no
    // sense.
    EXPECT_EQ(ZonedTime::FromHeaderDate(text).EpochSeconds(), HeaderDateToEpoch(text)) << text;
  }
}

TEST_F(RaggedInput, TypedDatesAndPicturesNeverRaise) {
  RaggedTexts typed({"7/4/96 1:05 pm", "4.July.1996 13:05:09 hrs", "unknown", "5 sept 6, 12 AM"},
                    "0123456789/:. apmAPMJulyhrs\xE9");
  RaggedTexts pictures(
      {"ddd, dd MMM yyyy HH:mm:ss", "h:mm [AM,PM]", "M/d to >M/>d", "wwww \\h [a,b,c]"},
      "dwMyhHms[],>\\ ./");
  const DateTime value(1996, 7, 4, 13, 5, 9, DatePrecision::Week);
  for (int i = 0; i < kTextsPerGrammar; ++i) {
    const std::string text = typed.Next();
    // A new object for each text keeps an earlier result from influencing this one. What is parsed
    // or formatted is ignored; an exception is what fails the test.
    DateTime parsed;
    EXPECT_NO_THROW(parsed.Parse(text)) << text;
    EXPECT_NO_THROW(TimeOfDay::Parse(text)) << text;
    const std::string picture = pictures.Next();
    EXPECT_NO_THROW(value.Format(picture)) << picture;
    EXPECT_NO_THROW(value.Time().Format(picture)) << picture;
  }
}

}  // namespace
}  // namespace nuvel
