#pragma once

#include <string_view>

namespace nuvel {

// Finds the one uuencoded file in the lines of a run of articles, and passes over everything else.
class UuDecoder {
 public:
  class Sink {
   public:
    virtual ~Sink() = default;
    // The name as the poster gave it: not fit for a path.
    virtual void BeginFile(std::string_view name) = 0;
    virtual void WriteBytes(std::string_view bytes) = 0;
  };

  explicit UuDecoder(Sink& sink) : sink_(&sink) {}

  // A whole line, without its line end and with its dots as they were written.
  void AddLine(std::string_view line);
  // The next line is the first of an article's header.
  void NextArticle() { phase_ = Phase::Header; }

 private:
  enum class State { BeforeBegin, Decoding, Ended };
  enum class Phase { Header, Body, Skipped };

  void LookForBegin(std::string_view line);
  void Decode(std::string_view line);

  Sink* sink_;
  State state_ = State::BeforeBegin;
  Phase phase_ = Phase::Header;
};

}  // namespace nuvel
