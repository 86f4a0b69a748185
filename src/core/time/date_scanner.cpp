/*
 * Turns the text of a date header into tokens for the parser, with the value of each number, name
 * or zone. Lex takes a raw token from the base scanner and refines digits by their length, words
 * by a table lookup, and comments by the zone they may hold. The lookup computes a place from the
 * letters instead of searching; its table is built on first use.
 */
#include "core/time/date_scanner.h"

#include <array>
#include <string>
#include <vector>

#include "core/time/time_span.h"
#include "generated/header_date_tables.h"

namespace nuvel {
namespace {

using namespace header_date_grammar;

constexpr size_t kCapacity = 128;
// Each further letter makes the place table about 26 times as large; with 3 it has 18,279 places.
// The 32 bits of a key hold four characters at most.
constexpr size_t kLongestWord = 3;

// Up to kLongestWord characters as one number, without regard to case.
constexpr uint32_t KeyOf(std::string_view word) {
  uint32_t key = 0;
  for (const unsigned char c : word) key = key << 8 | (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return key;
}

// Zone rows give hours, which the constructor turns into seconds. EDT is -5 with the daylight
// flag, not -4.
struct DateWord {
  constexpr DateWord(std::string_view text, int kind, int number, bool daylight = false)
      : key(KeyOf(text)),
        token(kind),
        value{kind == kZoneName ? number * kSecondsPerHour : number, daylight} {}

  uint32_t key;
  int token;
  DATESTYPE value;
};

// clang-format off
constexpr DateWord kDateWordTable[] = {
    {"Sun", kDayName, 0}, {"Mon", kDayName, 1}, {"Tue", kDayName, 2}, {"Wed", kDayName, 3},
    {"Thu", kDayName, 4}, {"Fri", kDayName, 5}, {"Sat", kDayName, 6},

    {"Jan", kMonthName, 1},  {"Feb", kMonthName, 2},  {"Mar", kMonthName, 3},
    {"Apr", kMonthName, 4},  {"May", kMonthName, 5},  {"Jun", kMonthName, 6},
    {"Jul", kMonthName, 7},  {"Aug", kMonthName, 8},  {"Sep", kMonthName, 9},
    {"Oct", kMonthName, 10}, {"Nov", kMonthName, 11}, {"Dec", kMonthName, 12},

    {"UT", kZoneName, 0},   {"GMT", kZoneName, 0},  {"UTC", kZoneName, 0},
    {"EST", kZoneName, -5}, {"EDT", kZoneName, -5, true},
    {"CST", kZoneName, -6}, {"CDT", kZoneName, -6, true},
    {"MST", kZoneName, -7}, {"MDT", kZoneName, -7, true},
    {"PST", kZoneName, -8}, {"PDT", kZoneName, -8, true},

    {"Z", kZoneName, 0},
    {"A", kZoneName, -1}, {"B", kZoneName, -2},  {"C", kZoneName, -3},  {"D", kZoneName, -4},
    {"E", kZoneName, -5}, {"F", kZoneName, -6},  {"G", kZoneName, -7},  {"H", kZoneName, -8},
    {"I", kZoneName, -9}, {"K", kZoneName, -10}, {"L", kZoneName, -11}, {"M", kZoneName, -12},
    {"N", kZoneName, 1},  {"O", kZoneName, 2},   {"P", kZoneName, 3},   {"Q", kZoneName, 4},
    {"R", kZoneName, 5},  {"S", kZoneName, 6},   {"T", kZoneName, 7},   {"U", kZoneName, 8},
    {"V", kZoneName, 9},  {"W", kZoneName, 10},  {"X", kZoneName, 11},  {"Y", kZoneName, 12},
};
// clang-format on

static_assert(std::size(kDateWordTable) < 256, "A row's place holds its index in a byte.");
constexpr int kLetters = 26;
// No word of the table maps here, so this place stays 0 and a lookup of it finds nothing.
constexpr int kNoPlace = 0;
// One more than the place of the last word of kLongestWord letters, "zz...z".
constexpr int PlacesFor(size_t letters) {
  int places = 0;
  for (size_t n = 0; n < letters; ++n) places = places * kLetters + kLetters;
  return places + 1;
}
constexpr int kPlaces = PlacesFor(kLongestWord);

// Every word of up to kLongestWord ASCII letters has a place of its own, whatever its case.
int PlaceOf(std::string_view word) {
  // Longer words would lead past the end of the table.
  if (word.size() > kLongestWord) return kNoPlace;
  int place = 0;
  for (const unsigned char c : word) {
    // Setting this bit makes capitals small; characters that are no letters end up outside 0 to
    // 25.
    const int letter = (c | ('a' - 'A')) - 'a';
    if (letter < 0 || letter >= kLetters) return kNoPlace;
    // Letters count from 1, so that "Z" has place 26 and "AA" 27; counted from 0, "A" and "AA"
    // would share a place.
    place = place * kLetters + letter + 1;
  }
  return place;
}

std::string TextOf(uint32_t key) {
  std::string text;
  for (; key != 0; key >>= 8) text.insert(text.begin(), static_cast<char>(key));
  return text;
}

// At each place, the index + 1 of the first row of its word. Every fetched header looks up several
// words.
std::vector<uint8_t> RowsByPlace() {
  std::vector<uint8_t> rows(kPlaces);
  // Runs from the last row to the first, so that the first row of a repeated word is written last
  // and stays.
  for (size_t row = std::size(kDateWordTable); row-- > 0;) {
    rows[PlaceOf(TextOf(kDateWordTable[row].key))] = static_cast<uint8_t>(row + 1);
  }
  return rows;
}

const DateWord* FindWord(std::string_view word) {
  static const std::vector<uint8_t> rowsByPlace = RowsByPlace();
  const int row = rowsByPlace[PlaceOf(word)];
  return row == 0 ? nullptr : &kDateWordTable[row - 1];
}

// Only the North American zones count in a comment.
const DateWord* FindCommentZone(std::string_view start) {
  const bool isWholeName = start.size() == kLongestWord && start.front() != '\0';
  const DateWord* word = isWholeName ? FindWord(start) : nullptr;
  // UT, GMT and UTC have the value 0 and drop out here; the one-letter zones have already failed
  // the length test.
  return word && word->token == kZoneName && word->value.value != 0 ? word : nullptr;
}

}  // namespace

DATEScanner::DATEScanner(std::string_view text) : GScanner(kScannerTables, text, kCapacity) {}

int DATEScanner::Lex() {
  for (;;) {
    const int token = NextToken();
    if (token == kDigits) return NumberToken();
    if (token == kWord) return WordToken();
    if (token != kComment) return token;
    // A comment without a zone yields no token, and the loop goes on behind it.
    if (const auto zone = CommentToken()) return *zone;
  }
}

int DATEScanner::NumberToken() {
  // Indexed by the number of digits: 1, 2 and 4 have tokens of their own, 0 and 3 do not.
  static constexpr std::array kByLength = {kOther, kNumber1, kNumber2, kOther, kNumber4};
  const std::string_view digits = Text();
  // Turning away five digits or more first keeps the index inside the array and the number below
  // 10,000.
  if (digits.size() >= kByLength.size()) return kOther;
  int number = 0;
  for (const char digit : digits) number = number * 10 + (digit - '0');
  Value() = {number, false};
  return kByLength[digits.size()];
}

int DATEScanner::WordToken() {
  const DateWord* word = FindWord(Text());
  if (!word) return kOther;
  Value() = word->value;
  return word->token;
}

std::optional<int> DATEScanner::CommentToken() {
  std::string start;
  bool plain = true;
  // The opening parenthesis came with the kComment token, so the depth starts at 1.
  for (int depth = 1;;) {
    const int c = Input();
    if (c == kEndOfInput) return kOther;
    if (c == ')' && --depth == 0) break;
    if (c == '(') ++depth;
    // Passes over the escaped character, so that "\)" does not close the comment.
    if (c == '\\') Input();
    if (c == '(' || c == '\\') plain = false;
    if (start.size() < kLongestWord) start += static_cast<char>(c);
  }
  const DateWord* zone = plain ? FindCommentZone(start) : nullptr;
  if (!zone) return std::nullopt;
  Value() = zone->value;
  return kCommentZone;
}

}  // namespace nuvel
