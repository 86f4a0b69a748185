/*
 * Checks which target takes a command and which key becomes one. The fixture links list, pane and
 * frame as parent and child, and frame to application by SetNextTarget, so a command sent to the
 * list travels outwards until a target knows it. Each Taker records what reached it, which shows
 * where the search stopped.
 */
#include <gmock/gmock.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "platform/desktop/accelerators.h"
#include "platform/desktop/command_target.h"
#include "platform/system/event_loop.h"
#include "support/engine/recording_desktop.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Notes the commands that it takes, and the keys that reach it.
class Taker : public QWidget, public CommandTarget {
 public:
  Taker(QWidget* parent, std::initializer_list<int> ids) : QWidget(parent) {
    for (const int id : ids) {
      // The id is captured by value because the handler outlives the loop. All commands share the
      // one flag, so clearing it makes the whole target refuse.
      AddCommands(this, {{id, [id](Taker& self) { self.taken.push_back(id); }, &Taker::enabled}});
    }
  }
  using CommandTarget::AddCommands;
  using CommandTarget::SetNextTarget;

  bool enabled = true;
  std::vector<int> taken;
  std::vector<int> keys;

 private:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class Commands : public testing::Test {
 protected:
  Commands() {
    frame.SetNextTarget(&application);
    SetAccelerators(&frame, IDA_FRAME);
    SetAccelerators(&pane, IDA_PANE);
  }

  Taker application{nullptr, {CM_NEWARTICLE, CM_ONLINE, CM_FOLLOWUP}};
  Taker frame{nullptr, {CM_ABOUT}};
  // Each child is declared after its parent and so destroyed before it; in the other order Qt's
  // parent would delete a member.
  Taker pane{&frame, {CM_NEWARTICLE, CM_VIEWITEM, CM_SAVEBINARIES, CM_LAUNCHBINARIES}};
  Taker list{&pane, {CM_SELECTALL}};
};

TEST_F(Commands, TheInnermostTakerDecidesEvenWhenItRefuses) {
  for (const int id : {CM_NEWARTICLE, CM_ABOUT, CM_ONLINE}) EXPECT_TRUE(SendCommand(&list, id));
  pane.enabled = false;
  // The application also takes this command and is enabled, but the pane knows it first and its
  // refusal is final.
  EXPECT_FALSE(SendCommand(&list, CM_NEWARTICLE));
  // The search goes outwards only, so the frame does not find the list's command.
  EXPECT_FALSE(QueryCommand(&frame, CM_SELECTALL).enabled);

  EXPECT_THAT(pane.taken, ElementsAre(CM_NEWARTICLE));
  EXPECT_THAT(frame.taken, ElementsAre(CM_ABOUT));
  EXPECT_THAT(application.taken, ElementsAre(CM_ONLINE));
}

TEST_F(Commands, AHandlerMayDestroyItsTargetAndAPostToItIsDropped) {
  auto* doomed = new Taker(&frame, {});
  doomed->AddCommands(doomed, {{CM_EXIT, [](Taker& self) { delete &self; }}});
  PostCommand(doomed, CM_EXIT);
  // By the time this is delivered the first command has deleted its target. It must not go on to
  // the frame, which takes CM_ABOUT.
  PostCommand(doomed, CM_ABOUT);
  PumpWaitingMessages();
  EXPECT_EQ(frame.children().size(), 1);
  EXPECT_THAT(frame.taken, IsEmpty());
}

TEST_F(Commands, KeysMatchWithExactlyTheirModifiers) {
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(&list, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
  // P with Shift matches nothing, though P alone is a key of the pane.
  QTest::keyClick(&list, Qt::Key_P, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_O, Qt::ControlModifier);
  EXPECT_THAT(pane.taken, ElementsAre(CM_VIEWITEM, CM_VIEWITEM, CM_LAUNCHBINARIES));
  EXPECT_THAT(application.taken, ElementsAre(CM_ONLINE));
}

TEST_F(Commands, OnlyAKeyThatNobodyTakesReachesTheWidget) {
  pane.enabled = false;
  // The pane's refusal still uses up the key, so the list sees only Delete, which no table holds.
  QTest::keyClick(&list, Qt::Key_P);
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_THAT(list.keys, ElementsAre(Qt::Key_Delete));
}

TEST_F(Commands, KeysDoNotFireOutsideTheirWindowOrWhileTyping) {
  Taker sibling(&frame, {});
  // Three places where keys must not fire: beside the pane, in a dialog that is its child but a
  // window of its own, and in a text field inside it.
  QTest::keyClick(&sibling, Qt::Key_F);
  QDialog dialog(&pane);
  QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
  QLineEdit field(&pane);
  QTest::keyClicks(&field, "fp");

  EXPECT_EQ(field.text(), "fp");
  EXPECT_THAT(pane.taken, IsEmpty());
  EXPECT_THAT(application.taken, IsEmpty());
}

TEST_F(Commands, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
  RecordingDesktop desktop;
  // Takes the place of the recording handler for the same id. It throws once from the key and once
  // from the posted command, so two boxes are expected.
  list.AddCommands(&list, {{CM_SELECTALL, [](Taker&) { throw std::runtime_error("Too many"); }}});
  QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
  PostCommand(&list, CM_SELECTALL);
  PumpWaitingMessages();
  EXPECT_THAT(desktop.Texts(),
              ElementsAre(testing::HasSubstr("Too many"), testing::HasSubstr("Too many")));
}

}  // namespace
}  // namespace nuvel
