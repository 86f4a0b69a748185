/*
 * Checks a table-driven scanner and parser on a small sample grammar, and the generator that
 * accepts or refuses grammar texts. SampleScanner turns text into tokens and gives numbers a
 * value; Calculator::Run sets one over the text and hands it to Parse, which calls back Act to
 * compute and OnError on a mistake. The generator is run as a child process, and its complaints
 * are read from its error stream.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <sstream>

#include "core/base/xerror.h"
#include "core/grammar/parser.h"
#include "generated/sample_tables.h"
#include "platform/system/string_resources.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using namespace sample_grammar;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class SampleScanner : public GScanner<int> {
 public:
  template <typename Source>
  explicit SampleScanner(Source&& source, size_t capacity = 16)
      : GScanner(kScannerTables, source, capacity) {}

  int Lex() override {
    const int token = NextToken();
    // The digits are copied because stoi takes no string_view; a number beyond the range of int
    // makes it throw.
    if (token == kNumber) Value() = std::stoi(std::string(Text()));
    return token;
  }

  std::vector<std::pair<int, std::string>> Rest() {
    std::vector<std::pair<int, std::string>> tokens;
    while (const int token = Lex()) tokens.emplace_back(token, Text());
    return tokens;
  }

  // Not owned: the stream must live for as long as the scanner reads from it.
  std::istream* sequel = nullptr;

 private:
  // Returning true ends the input. The exchange clears sequel, since otherwise the end of the
  // second stream would attach it again and the scan would not end; 100 is the line number at
  // which the new input starts.
  bool Wrap() override {
    if (!sequel) return true;
    SetInput(*std::exchange(sequel, nullptr), 100);
    return false;
  }
};

class Calculator : public Parser<int> {
 public:
  Calculator() : Parser(kParserTables) {}

  bool Run(std::string_view text) {
    printed.clear();
    SampleScanner scanner(text);
    return Parse(scanner);
  }

  std::vector<int> printed;
  // Token code that OnError puts in place of the offending one; 0 leaves that one alone.
  int replacement = 0;

 private:
  bool OnError(int messageId) override {
    if (replacement) ReplaceLookAhead(replacement);
    return Parser::OnError(messageId);
  }

  // values[0] holds the first symbol of the rule and also takes its result: for 2*3, values[2] is
  // multiplied into values[0], and a bracketed value moves down from values[1].
  void Act(int action, int* values) override {
    if (Action(action) == Action::Print) printed.push_back(values[1]);
    if (Action(action) == Action::Add) values[0] += values[2];
    if (Action(action) == Action::Multiply) values[0] *= values[2];
    if (Action(action) == Action::Unwrap) values[0] = values[1];
  }
};

auto Raises(int stringId) {
  return testing::Throws<XError>(testing::Property(&XError::StringId, stringId));
}

// The closing -- begins like an arrow, so when the input ends the scanner falls back to a single -
// and scans the second one again.
TEST(Scanner, TakesTheLongestMatchAndScansWhatLiesBehindItAgain) {
  const auto expected =
      ElementsAre(Pair(kHeading, "#"), Pair(kCall, "sin"), Pair('(', "("), Pair(kWord, "x"),
                  Pair(kHeading, "#"), Pair(kArrow, "-->"), Pair('-', "-"), Pair('-', "-"));
  const std::string text = "#sin  (x  #?\n#-->--";
  EXPECT_THAT(SampleScanner(text).Rest(), expected);
  EXPECT_THAT(SampleScanner(std::istringstream(text)).Rest(), expected);
}

TEST(Scanner, OnlyAMatchThatNeedsMoreThanTheCapacityFails) {
  EXPECT_EQ(SampleScanner("-->-->", 3).Rest().size(), 2u);
  EXPECT_EQ(SampleScanner("12 34", 3).Rest().size(), 2u);
  // An arrow is complete at three characters, but 123 could go on: a fourth character is needed to
  // see its end, and that exceeds the capacity of 3.
  EXPECT_THAT([] { SampleScanner("123 4", 3).Lex(); }, Raises(IDS_SYMBOL_TOO_LONG));
}

TEST(Scanner, ActionsCanTakeAndGiveBackInput) {
  SampleScanner scanner("1234 /* 5\n */ ab");
  scanner.Lex();
  EXPECT_EQ(scanner.Input(), ' ');
  EXPECT_TRUE(scanner.SkipPast("*/"));
  EXPECT_EQ(scanner.Text(), "1234");
  EXPECT_EQ(std::pair(scanner.LineNumber(), scanner.Column()), std::pair(2, 3));
  scanner.Unput('7');
  scanner.Lex();
  EXPECT_EQ(scanner.Value(), 7);
  scanner.Lex();
  // Keeps the a of "ab" and gives back the b, which then comes out as a word of its own.
  scanner.Less(1);
  EXPECT_THAT(scanner.Rest(), ElementsAre(Pair(kWord, "b")));
  EXPECT_FALSE(scanner.SkipPast("x"));

  SampleScanner small("", 1);
  small.Unput('1');
  EXPECT_THAT([&] { small.Unput('2'); }, Raises(IDS_PUSH_BACK_OVERFLOW));
}

TEST(Scanner, GoesOnInTheInputThatWrapAttaches) {
  std::istringstream second("\n2");
  SampleScanner scanner("1");
  scanner.sequel = &second;
  EXPECT_THAT(scanner.Rest(), ElementsAre(Pair(kNumber, "1"), Pair(kNumber, "2")));
  EXPECT_EQ(scanner.LineNumber(), 101);
}

TEST(Scanner, WhenFedWaitsUntilATokenIsComplete) {
  SampleScanner scanner("");
  EXPECT_EQ(scanner.Feed('4'), Scanner::kNeedsInput);
  EXPECT_EQ(scanner.Feed('2'), Scanner::kNeedsInput);
  EXPECT_EQ(scanner.Feed('-'), kNumber);
  EXPECT_EQ(scanner.Value(), 42);
  // The - that ended 42 is still waiting and could begin an arrow, so the scanner asks for more
  // until the end of input settles it.
  EXPECT_EQ(scanner.Resume(), Scanner::kNeedsInput);
  EXPECT_EQ(scanner.Feed(Scanner::kEndOfInput), '-');
  EXPECT_EQ(scanner.Resume(), kEndToken);
}

TEST(Parser, RecoversAtTheErrorTokenAndReportsNoEchoOfAnError) {
  Calculator calculator;
  // Three statements are wrong but two are counted: the * comes too soon after the recovery from
  // "4 5 6", while a whole good statement precedes the lone +.
  EXPECT_TRUE(calculator.Run("1+2*3; 4 5 6; *; (1+2)*3; +; 8;"));
  EXPECT_THAT(calculator.printed, ElementsAre(7, 9, 8));
  EXPECT_EQ(calculator.ErrorCount(), 2);
  EXPECT_FALSE(calculator.Run("1; 2 +"));
  EXPECT_TRUE(calculator.Run(""));
  EXPECT_EQ(calculator.ErrorCount(), 0);
}

TEST(Parser, GoesOnWithTheTokenThatTheErrorHookSupplies) {
  Calculator calculator;
  calculator.replacement = '+';
  EXPECT_TRUE(calculator.Run("(6 plus 7);"));
  EXPECT_THAT(calculator.printed, ElementsAre(13));
}

// The tables are looked up by token as far as any list names one; a code beyond is no less unknown.
TEST(Parser, ATokenBeyondAllThatTheTablesNameIsUnknownLikeAnyOther) {
  // The braces make '?' an int, since a list of a char and an int has no common type to deduce.
  for (const int unknown : {int{'?'}, 0x7000}) {
    Calculator calculator;
    calculator.replacement = unknown;
    EXPECT_TRUE(calculator.Run("(6 plus 7); 8;")) << unknown;
    EXPECT_THAT(calculator.printed, ElementsAre(8)) << unknown;
    EXPECT_EQ(calculator.ErrorCount(), 1) << unknown;
  }
}

TEST(Parser, DeepNestingOverflowsTheStackAndNothingElse) {
  Calculator calculator;
  EXPECT_THAT([&] { calculator.Run(std::string(200, '(')); }, Raises(IDS_PARSER_STACK_OVERFLOW));
  // Runs on the calculator that has just raised, so an overflow must leave nothing behind that
  // spoils the next parse.
  EXPECT_TRUE(calculator.Run(std::string(100, '(') + "1" + std::string(100, ')') + ";"));
}

// Empty when the generator accepts the grammar.
std::string Complaint(const std::string& grammar) {
  const Workspace workspace;
  PutFile("x.grammar", grammar);
  // The quotes keep a path with blanks in one piece for the shell.
  const bool failed = std::system("'" TABLEGEN "' x.grammar x.h 2>said") != 0;
  // A refused grammar must leave no header behind, and an accepted one must leave a header that is
  // not empty.
  EXPECT_EQ(failed, FileBytes("x.h").empty());
  return FileBytes("said");
}

TEST(Tablegen, RefusesConflictsAndMistakes) {
  const std::string head = "%tokens\n A B\n%patterns\n \"a\" -> A\n";
  const std::pair<std::string, std::string> cases[] = {
      {"%productions\n e : e A e\n | B\n", "shift/reduce conflict at the end of e : e A e"},
      {"%productions\n s : x\n | y\n x : A\n y : A\n", "reduce/reduce conflict"},
      {"%productions\n s : typo\n", "typo is not defined"},
      {" \"b\" -> C\n", "line 5: C is not declared"},
      {" \"b\"* -> B\n", "matches the empty text"},
      {" [b -> B\n", "ends too early"},
  };
  for (const auto& [rest, said] : cases) EXPECT_THAT(Complaint(head + rest), HasSubstr(said));
  // This one has a conflict unless the look-aheads are worked out for each state.
  EXPECT_EQ(Complaint(head + "%productions\n s : l \"=\" r\n | r\n l : B r\n | A\n r : l\n"), "");
}

}  // namespace
}  // namespace nuvel
