// A news or mail server that may say anything: the first byte picks what the user asked for, and
// each further piece is what the server sends next. An empty piece lets the time-out pass, and a
// piece of one EOT byte closes the connection. The user logs in when the server asks. Whatever is
// said, the article files stay sound.

#include "fuzz/fuzz_support.h"
#include "store/articles/article_list_view.h"
#include "support/engine/block_audit.h"

namespace nuvel {
namespace {

// Hear and End both advance the clock by this much to let a wait for the server run out.
constexpr int kResponseTimeoutMs = 185'000;
constexpr size_t kMaxPiece = 4096;

enum class Request { NewHeaders, AllHeaders, GroupList, NewGroups, Bodies, Article, Mail, Sample };
// Has to equal the number of enumerators, because the first input byte is reduced by it and cast:
// 10 % 8 is 2, GroupList. A larger count would yield values that Ask has no case for.
constexpr int kRequestCount = 8;

// One tab-separated overview line. The number also serves as the minute of the date, so it has to
// stay below 60.
std::string Overview(int number) {
  return FormatWhole("%d\tTopic %d\tAnn\t28 Feb 2026 10:%02d:00 GMT\t<%d@x>\t\t100\t2", number,
                     number, number, number);
}

// One conversation: Ask starts a request, Hear feeds it piece by piece, and End shuts it down and
// checks the files. The user name and password are set beforehand, so that a demand to log in can
// be answered.
class Session : public FuzzedEngine {
 public:
  Session() {
    SetIntSetting(SettingId::ProfileDoAuthorization, 1);
    SetStringSetting(SettingId::ProfileUserName, "joe");
    frontEnd.password = "sesame";
    AddGroups(docMgr, {"a.one", "b.two"});
    // The groups have to exist before the view opens one of them.
    groupOne.emplace(docMgr, GroupListId(docMgr, "a.one"));
    groupId = GroupListId(docMgr, "a.one").name1;
  }

  void Ask(Request request) {
    switch (request) {
      case Request::NewHeaders:
        Tasks().GetNewHeaders(HeaderFetchMode::New, SetN::Of({0}));
        break;
      case Request::AllHeaders:
        Tasks().GetNewHeaders(HeaderFetchMode::All, SetN::Of({0, 1}));
        break;
      case Request::Sample:
        Tasks().GetNewHeaders(HeaderFetchMode::Sample, SetN::Of({0}));
        break;
      case Request::GroupList:
        Tasks().GetNewGroups(true, ExtinctGroupMode::Keep);
        break;
      case Request::NewGroups:
        Tasks().GetNewGroups(false, ExtinctGroupMode::DropEmpty);
        break;
      case Request::Bodies:
        // Bodies are fetched by list index, so the articles at 0, 1 and 2 must be there first.
        FetchThreeHeaders();
        groupOne->List().RetrieveBodies(SetN::Of({0, 1, 2}), false);
        break;
      case Request::Article:
        Post("a.one,b.two", "A line.\r\n.\r\n..two\r\n");
        break;
      case Request::Mail:
        Mail("Ann <ann@example.org>, bob@example.org", "A line.\r\n");
        break;
    }
  }

  void Hear(std::string_view piece) {
    // Without a connection there is nobody to speak to, and the piece is used up without effect.
    if (network.SocketCount() == 0) return;
    ScriptedPeer& peer = network.Peer();
    peer.Heard();
    if (piece.empty()) {
      clock.Advance(kResponseTimeoutMs);
    } else if (piece == "\x04") {
      peer.Close();
    } else {
      peer.SayRaw(piece);
    }
  }

  // The order matters: the connection closes, the time-outs pass and the pending work settles
  // before the view is released. Only then are the blocks of the group's files audited.
  void End() {
    if (network.SocketCount() > 0) network.Peer().Close();
    clock.Advance(kResponseTimeoutMs);
    Settle();
    groupOne.reset();
    if (!AuditArticleBlocks(groupId).IsSound()) __builtin_trap();
  }

 private:
  void FetchThreeHeaders() {
    Tasks().GetNewHeaders(HeaderFetchMode::New, SetN::Of({0}));
    network.Peer().Say("200 hello").Heard();
    network.Peer().Say("200").Heard();
    // The reply announces three articles, 7 to 9, which the overview lines below have to match.
    // The lone dot ends the list.
    network.Peer().Say("211 3 7 9 a.one").Heard();
    network.Peer().Say("224 follows\n" + Overview(7) + "\n" + Overview(8) + "\n" + Overview(9) +
                       "\n.");
    network.Peer().Heard();
  }

  // Optional, so that End can let go of the view before the audit while the engine lives on.
  std::optional<ArticleListView> groupOne;
  uint32_t groupId = 0;
};

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  // The request is read from data[0], so an empty input has to leave first.
  if (size == 0) return 0;
  FuzzedDataProvider input(data + 1, size - 1);
  Session session;
  session.Ask(static_cast<Request>(data[0] % kRequestCount));
  while (input.remaining_bytes() > 0) session.Hear(input.ConsumeRandomLengthString(kMaxPiece));
  session.End();
  return 0;
}
