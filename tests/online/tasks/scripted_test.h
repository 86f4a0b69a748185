#pragma once

#include <gmock/gmock.h>

#include "core/base/format.h"
#include "core/files/stream_file.h"
#include "store/articles/article_list_view.h"
#include "support/engine/fake_clock.h"
#include "support/engine/online_rig.h"
#include "support/engine/scripted_network.h"

namespace nuvel {

struct ScriptedWorld {
  FakeClock clock;
  ScriptedNetwork network;
};

// The engine with the groups "a.one" and "b.two", before servers that the test plays.
class ScriptedTest : public testing::Test, public ScriptedWorld, public OnlineRig {
 protected:
  // Each time-out may run one tick longer.
  static constexpr int kTick = 5'000;
  static constexpr int kResponseTimeout = 180'000 + kTick;

  ScriptedTest() {
    SetStringSetting(SettingId::ServersNewsServer, "10.0.0.1");
    SetStringSetting(SettingId::ServersMailServer, "10.0.0.2");
    AddGroups(docMgr, {"a.one", "b.two"});
    groupOne.Attach(GroupListId(docMgr, "a.one"));
  }

  ArticleList& List() { return groupOne.List(); }
  OutBox& Box() { return outBox.GetOutBox(); }
  const std::string& Status() const { return frontEnd.statuses.back(); }

  // Until the response time-out and one tick have passed, each tick comes just after `say`, when
  // bytes have just arrived.
  template <typename Say>
  void JustBeforeEachTick(Say say) {
    for (int waited = 0; waited < kResponseTimeout; waited += kTick) {
      clock.Advance(kTick - 1);
      say();
      clock.Advance(1);
    }
  }

  // Lets the connection that has just been opened in.
  ScriptedPeer& Greet() { return network.Peer().Say("200 hello").Expect("MODE READER").Say("200"); }
  ScriptedPeer& GoOnline() {
    Tasks().SetOnline(true, false);
    return Greet();
  }

  void RequestHeaders(std::initializer_list<int> groups = {0}) {
    Tasks().GetNewHeaders(HeaderFetchMode::New, SetN::Of(groups));
  }
  void RequestBodies(std::initializer_list<int> articles, bool priority = false) {
    List().RetrieveBodies(SetN::Of(articles), priority);
  }

  static std::string Overview(int number, std::string_view references = {}) {
    return FormatWhole("%d\tTopic %d\tAnn\t28 Feb 2026 10:%02d:00 GMT\t<%d@x>\t%s\t100\t2", number,
                       number, number, number, references);
  }

  // Online and idle, with the articles 7, 8 and 9 of "a.one" at the indexes 0, 1 and 2.
  ScriptedPeer& GoOnlineWithHeaders() {
    RequestHeaders();
    return Greet()
        .Expect("GROUP a.one")
        .Say("211 3 7 9 a.one")
        .Expect("XOVER 7-9")
        .Say("224 follows\n" + Overview(7) + "\n" + Overview(8) + "\n" + Overview(9) + "\n.");
  }

  BodyState BodyStateOf(int index) { return List().GetItem(index).bodyState; }
  std::string BodyOf(int index) {
    const auto stream = List().OpenBodyStream(index);
    return stream ? stream->Read(stream->Length()) : "";
  }

  // The reasons that the error boxes gave since the last call.
  std::vector<std::string> Errors() {
    constexpr std::string_view kLabel = "Reason: ";
    Settle();
    std::vector<std::string> reasons;
    for (const std::string& text : desktop.Texts()) {
      const size_t label = text.find(kLabel);
      reasons.push_back(label == std::string::npos ? text : text.substr(label + kLabel.size()));
    }
    desktop.messages.clear();
    return reasons;
  }

  ArticleListView groupOne{docMgr};
  OutBoxView outBox{docMgr};
};

}  // namespace nuvel
