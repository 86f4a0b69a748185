/*
 * These tests check the shipped help file against the program and drive the help viewer through
 * its window. The topic tests parse the file as HelpFile and compare its links, context numbers
 * and defaults with what the program knows. The viewer tests open a page through WinHelp and find
 * the window again through HelpOnScreen. They then act on its child widgets and read the outcome
 * from ShownTitle or the window itself. The last test renders the pictures listed in the resource
 * file.
 */
#include "platform/desktop/help.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <set>

#include "core/settings/settings.h"
#include "platform/desktop/help_file.h"
#include "platform/desktop/pictures.h"
#include "platform/desktop/qt_text.h"
#include "support/engine/recording_desktop.h"

namespace nuvel {
namespace {

std::string HelpPath() { return PathFromQt(QApplication::applicationDirPath() + "/nuvel.hlp"); }

// The window is known by its title and by being visible, so a null result means that the help is
// closed or hidden.
QWidget* HelpOnScreen() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == "Nuvel Help") return window;
  }
  return nullptr;
}

TEST(HelpTopics, EveryLinkLeadsToATopicAndEveryTopicIsLinkedTo) {
  const HelpFile file(HelpPath());
  const QRegularExpression link(R"(\]\((.*?)\))");
  // The contents page counts as linked from the start, because it is the entry to the rest and
  // needs no link to it.
  std::set<const HelpTopic*> linked = {file.Named("contents.md")};
  for (const HelpTopic& topic : file.Topics()) {
    for (const auto& match : link.globalMatch(topic.markdown)) {
      const HelpTopic* target = file.Named(match.captured(1));
      EXPECT_TRUE(target) << FromQt(topic.name + " links to " + match.captured(1));
      linked.insert(target);
    }
    // OfContext must give back this very topic, by address. A context number claimed by two topics
    // therefore fails for one of them.
    for (const int context : topic.contexts) EXPECT_EQ(file.OfContext(context), &topic) << context;
  }
  // The set holds each target once however often it is linked to, so equal sizes mean that no
  // topic is left without a way in.
  EXPECT_EQ(linked.size(), file.Topics().size());
}

// A cell is split at a bar that no backslash escapes; a code span's backticks are not its text.
std::string DefaultCell(std::string_view row) {
  // A row starts with a bar, so cell 0 is empty, cell 1 holds the key and cell 2 the default. A
  // cell written as `>:\|` stays in one piece, loses the backslash and then its backticks, and
  // comes out as >:| for the comparison.
  const QStringList cells = QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size()))
                                .split(QRegularExpression(R"((?<!\\)\|)"));
  if (cells.size() < 3) return "?";
  QString cell = cells[2].trimmed().replace("\\|", "|");
  if (cell.size() >= 2 && cell.startsWith('`') && cell.endsWith('`')) cell = cell.mid(1).chopped(1);
  return FromQt(cell);
}

TEST(HelpTopics, EverySettingIsExplainedWithItsDefault) {
  const HelpFile file(HelpPath());
  const std::string text = FromQt(file.Named("settings.md")->markdown);
  for (int number = 0; number < kSettingCount; ++number) {
    const SettingEntry& entry = GetSettingEntry(SettingId{number});
    if (std::string_view(entry.section) == "Null") continue;
    const size_t section = text.find(std::string("## [") + entry.section);
    const size_t row = text.find(std::string("| `") + entry.key + "`", section);
    // The row must come before the next heading, or it belongs to another section. The search
    // starts one past the section so that it does not find the section's own "##". A key that is
    // not found gives npos, which is less than nothing and fails here too; in the last section the
    // limit is npos and any row found passes.
    ASSERT_LT(row, text.find("##", section + 1)) << entry.key;
    // A setting without a default text is a number, and its default is compared in decimal.
    const std::string expected =
        entry.textDefault ? entry.textDefault : std::to_string(entry.intDefault);
    EXPECT_EQ(DefaultCell(std::string_view(text).substr(row, text.find('\n', row) - row)), expected)
        << entry.key;
  }
}

TEST(HelpViewer, FollowsLinksGoesBackAndSearches) {
  HelpViewer help;
  ASSERT_TRUE(help.WinHelp(HelpPath(), HELP_CONTEXT, 4142));
  // Emitting the browser's signal stands in for a mouse click on the link.
  HelpOnScreen()->findChild<QTextBrowser*>()->anchorClicked(QUrl("keys.md"));
  EXPECT_EQ(help.ShownTitle(), "The keys");
  // The call to back() takes the last push button of the list, and that button is the one that
  // returns to the former page. A button created after it would be clicked instead.
  HelpOnScreen()->findChildren<QPushButton*>().back()->click();
  EXPECT_EQ(help.ShownTitle(), "How to read and post news");

  help.WinHelp(HelpPath(), HELP_PARTIALKEY, 0);
  auto* query = HelpOnScreen()->findChild<QLineEdit*>();
  query->setText("nuvel.ini");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
  // sendEvent delivers the key before it returns, so the title can be checked without running the
  // event loop.
  QApplication::sendEvent(query, &enter);
  EXPECT_EQ(help.ShownTitle(), "NUVEL.INI: every setting");

  help.WinHelp(HelpPath(), HELP_QUIT, 0);
  EXPECT_FALSE(HelpOnScreen());
}

TEST(HelpViewer, ShowsABarInTheCodeOfATableCellWithoutItsEscape) {
  HelpViewer help;
  ASSERT_TRUE(help.WinHelp(HelpPath(), HELP_CONTEXT, 4142));
  auto* page = HelpOnScreen()->findChild<QTextBrowser*>();
  page->anchorClicked(QUrl("settings.md"));
  // The plain text puts each table cell on a line of its own, so the key and its default follow
  // each other directly.
  EXPECT_THAT(FromQt(page->toPlainText()), testing::HasSubstr("QuotedTextMarkers\n>:|\n"));
  EXPECT_FALSE(page->toPlainText().contains("\\|"));
  help.WinHelp(HelpPath(), HELP_QUIT, 0);
}

// A title wrapped onto a second line read as a topic of its own.
TEST(HelpViewer, FoundTitlesShowWholeOnOneLineEach) {
  HelpViewer help;
  help.WinHelp(HelpPath(), HELP_PARTIALKEY, 0);
  HelpOnScreen()->findChild<QLineEdit*>()->setText("group properties");
  const auto* found = HelpOnScreen()->findChild<QListWidget*>();
  // More than one hit is needed, or the loop below would prove little about titles in a list.
  ASSERT_GT(found->count(), 1);
  const int lineHeight = found->fontMetrics().height();
  for (int row = 0; row < found->count(); ++row) {
    const QRect shown = found->visualItemRect(found->item(row));
    // Two lines of text need at least twice the line height, while a single line with some padding
    // stays below that.
    EXPECT_LT(shown.height(), 2 * lineHeight) << FromQt(found->item(row)->text());
    EXPECT_LE(shown.right(), found->viewport()->width()) << FromQt(found->item(row)->text());
  }
  help.WinHelp(HelpPath(), HELP_QUIT, 0);
}

TEST(HelpViewer, IsNotBlockedByADialogAndSaysWhatIsMissing) {
  RecordingDesktop desktop;
  HelpViewer help;
  EXPECT_FALSE(help.WinHelp("/nowhere/nuvel.hlp", HELP_CONTENTS, 0));
  // No topic has the context number 1. Each of the two failing calls shows one message, hence the
  // count of two.
  EXPECT_FALSE(help.WinHelp(HelpPath(), HELP_CONTEXT, 1));
  EXPECT_EQ(desktop.messages.size(), 2u);
}

// With the frame moved to the bottom of the screen, the help opened below its menu bar at its least
// height, and so partly below the screen's edge.
TEST(HelpViewer, OpensOnTheScreenBelowAFrameThatLiesLow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow frame;
  frame.menuBar()->addMenu("&File");
  // The frame's top lies 60 pixels above the lower edge and its 200 pixels of height reach beyond
  // it, so there is no room for the help below the menu bar.
  frame.setGeometry(screen.right() - 300, screen.bottom() - 60, 300, 200);
  frame.show();
  QApplication::processEvents();
  HelpViewer help;
  ASSERT_TRUE(help.WinHelp(HelpPath(), HELP_CONTENTS, 0));
  const QRect placed = HelpOnScreen()->frameGeometry();
  EXPECT_TRUE(screen.contains(placed)) << placed.top() << " to " << placed.bottom();
  // Being on the screen is not enough: a window squeezed to its least height would also fit.
  EXPECT_GE(HelpOnScreen()->height(), screen.height() / 3);
}

// F1 in a dialog shows the help beside it; the help stays when the dialog goes, wherever it was.
TEST(HelpViewer, OutlivesTheDialogThatAskedForIt) {
  HelpViewer help;
  help.WinHelp(HelpPath(), HELP_CONTENTS, 0);
  // The dialog goes once by being hidden and once by being deleted, since the help must survive
  // both.
  for (const bool deleted : {false, true}) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    dialog->show();
    help.WinHelp(HelpPath(), HELP_HELPONHELP, 0);
    // The key goes to the window handle, where input from the platform arrives, and not straight
    // to a widget. A modal dialog that blocked the help would stop it there.
    QTest::keyClick(HelpOnScreen()->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(HelpOnScreen()) << "the dialog takes no keys from its help";
    EXPECT_TRUE(dialog->isVisible());

    help.WinHelp(HelpPath(), HELP_HELPONHELP, 0);
    // The pointer is kept so that the check below demands the same window, not a new one opened in
    // its place.
    QWidget* const shown = HelpOnScreen();
    const QRect where = shown->geometry();
    deleted ? dialog.reset() : dialog->hide();
    // Whatever the end of the dialog has posted is handled before the help is looked at.
    QApplication::processEvents();
    ASSERT_EQ(HelpOnScreen(), shown) << (deleted ? "deleted" : "hidden");
    EXPECT_EQ(help.ShownTitle(), "Using help");
    EXPECT_EQ(shown->geometry(), where);
  }
}

TEST(Pictures, EveryOneIsDrawn) {
  // Both macros reduce an entry of the list to its id, so a picture added to the resource file is
  // tested without a change here.
  const int ids[] = {
#define GLYPH(id, file) id,
#define PICTURE(name, id, file) id,
#include "resources/pictures.inc"
  };
  for (const int id : ids) {
    const QImage image = Picture(id).pixmap(16).toImage();
    // The middle pixel must not be fully transparent, so a picture that leaves its centre empty
    // would fail even if it were drawn.
    EXPECT_TRUE(!image.isNull() && qAlpha(image.pixel(image.rect().center())) > 0) << id;
  }
}

}  // namespace
}  // namespace nuvel
