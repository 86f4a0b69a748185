#pragma once

#include <cstdint>

#include "core/base/bytes.h"
#include "core/files/blk_file.h"
#include "core/time/epoch_stamp.h"

namespace nuvel {

// One article in the index file.
struct ArticleRec {
  static constexpr int kSize = 32;
  static constexpr int32_t kUnavailable = -1;
  static constexpr uint32_t kLinesMask = (1U << 30) - 1;
  static constexpr int kMaxDepth = 15;

  static ArticleRec Decode(const char* bytes);
  void Encode(char* bytes) const;

  bool HasText() const { return bodyLength > 0; }
  // The stored text is the article's own, not just the note of a saved file.
  bool HasBody() const { return HasText() && (!saved || retrievedAgain); }
  // The server may have a body that is not here.
  bool NeedsBody() const { return bodyLength >= 0 && !HasBody(); }
  size_t StreamLength() const { return size_t{lineLength} + (HasText() ? bodyLength : 0); }

  BlockNumber region = 0;  // The stream that holds the overview line and the text behind it.
  int32_t bodyLength = 0;  // Of that text; or kUnavailable.
  uint32_t number = 0;
  uint32_t lines = 0;
  EpochStamp date = 0;
  uint16_t lineLength = 0;
  uint8_t depth : 4 = 0;
  uint8_t watch : 2 = 0;  // A WatchState.
  bool saved : 1 = false;
  bool retrievedAgain : 1 = false;
  bool firstInThread : 1 = false;
  bool lastInThread : 1 = false;
  bool hasReferences : 1 = false;

 private:
  enum Offset {
    kRegion = 0,
    kBody = 4,
    kNumber = 8,
    kLines = 20,
    kDate = 24,
    kLine = 28,
    kFlags = 30
  };
  enum LinesBit { kRetrievedAgain = 30, kSaved = 31 };
  enum FlagBit { kLast = 0, kFirst = 1, kReferences = 2, kDepth = 5, kWatch = 10 };
};

inline ArticleRec ArticleRec::Decode(const char* bytes) {
  const auto linesWord = LoadLe<uint32_t>(bytes + kLines);
  const auto flags = LoadLe<uint16_t>(bytes + kFlags);
  ArticleRec record;
  record.region = LoadLe<uint32_t>(bytes + kRegion);
  record.bodyLength = LoadLe<int32_t>(bytes + kBody);
  record.number = LoadLe<uint32_t>(bytes + kNumber);
  record.lines = linesWord & kLinesMask;
  record.date = LoadLe<EpochStamp>(bytes + kDate);
  record.lineLength = LoadLe<uint16_t>(bytes + kLine);
  record.depth = flags >> kDepth & kMaxDepth;
  record.watch = flags >> kWatch & 3;
  record.saved = linesWord >> kSaved & 1;
  record.retrievedAgain = linesWord >> kRetrievedAgain & 1;
  record.firstInThread = flags >> kFirst & 1;
  record.lastInThread = flags >> kLast & 1;
  record.hasReferences = flags >> kReferences & 1;
  return record;
}

// The bytes must be zero before.
inline void ArticleRec::Encode(char* bytes) const {
  StoreLe<uint32_t>(bytes + kRegion, region);
  StoreLe<int32_t>(bytes + kBody, bodyLength);
  StoreLe<uint32_t>(bytes + kNumber, number);
  StoreLe<uint32_t>(bytes + kLines, (lines & kLinesMask) | uint32_t{saved} << kSaved |
                                        uint32_t{retrievedAgain} << kRetrievedAgain);
  StoreLe<EpochStamp>(bytes + kDate, date);
  StoreLe<uint16_t>(bytes + kLine, lineLength);
  StoreLe<uint16_t>(bytes + kFlags, lastInThread << kLast | firstInThread << kFirst |
                                        hasReferences << kReferences | depth << kDepth |
                                        watch << kWatch);
}

}  // namespace nuvel
