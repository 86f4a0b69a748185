/*
 * Drives the article list and the article pane through keys, commands and mouse clicks in a
 * running test application, then checks what the rows draw, which article is current or shown, and
 * what state the store holds. The fixture merges six made-up articles into one group, so number n
 * sits at index n - 1 until a merge or a deletion moves it. Rows are painted on a device that
 * keeps texts instead of pixels. Helpers that change the store let the application settle before
 * they return, so a check can follow at once. The last test fetches its articles from a test news
 * server instead.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "app/browse/article_list_pane.h"
#include "app/browse/article_pane.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "store/articles/body_writer.h"
#include "store/articles/new_articles_buf.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/engine/made_up_groups.h"
#include "support/engine/made_up_threads.h"
#include "support/engine/set_printing.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"
#include "support/widgets/mouse.h"
#include "toolkit/dialogs/find_dlg.h"
#include "toolkit/lists/list_browser.h"
#include "toolkit/text/big_edit.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kGroup[] = "a.threads";
// Holds markup, a printf directive and an ampersand. Code that took a subject for rich text, a
// format string or a label with a mnemonic would change it, and the exact comparisons below would
// fail.
constexpr char kOddSubject[] = "<b>100%s</b> & co";

// Notes the texts that are drawn on it.
class TextRecorder : public QPaintDevice {
 public:
  // Claims all features so that QPainter passes its work on rather than emulating what an engine
  // lacks. Shapes and pixmaps are dropped; only text items leave a trace.
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      texts.push_back(item.text().toStdString());
      lefts.push_back(qRound(at.x()));
      // Overwritten by each text, so what remains is the pen of the last one drawn. In a full row
      // that is the date.
      color = painter()->pen().color();
    }

    std::vector<std::string> texts;
    // Runs parallel to texts: the same index gives the left edge of the same item, rounded to
    // whole pixels.
    std::vector<int> lefts;
    QColor color;
  };

  QPaintEngine* paintEngine() const override { return &drawn; }
  // Answers 96 for whatever is neither a size nor a pixel ratio, which fixes the resolution and so
  // the text widths on any screen. The side of 2000 leaves room for the 1000 pixels that Paint()
  // uses.
  int metric(PaintDeviceMetric metric) const override {
    if (metric == PdmDevicePixelRatio) return 1;
    if (metric == PdmDevicePixelRatioScaled) return static_cast<int>(devicePixelRatioFScale());
    return metric == PdmWidth || metric == PdmHeight ? 2000 : 96;
  }

  // Mutable because paintEngine() is const but has to return a pointer through which the painter
  // changes the engine.
  mutable Engine drawn;
};

// The articles, by index:  0 Apples, 1 and 2 its follow-ups, each to the one before;  3 a single
// one;  4 Cherries, 5 its follow-up. All are unread headers. The article list has the focus.
class ArticlePanesTest : public testing::Test {
 protected:
  ArticlePanesTest() {
    // The second group holds one unread article, so that skipping past the end of the first has
    // somewhere to go.
    AddGroups(Docs(), {kGroup, "b.next"}, true);
    AddUnreadArticles(Docs(), "b.next", 1);
    list.Attach(GroupListId(Docs(), kGroup));
    Merge({Posting(1, "Apples", "Ann"), Posting(2, "Re: Apples", "Bob", "<1@x>"),
           Posting(3, "Re: Apples", "Cy", "<1@x> <2@x>"), Posting(4, kOddSubject, "Di"),
           Posting(5, "Cherries", "Ed"), Posting(6, "Re: Cherries", "Flo", "<5@x>")});
    app.Command(CM_FOCUSARTICLELIST);
  }

  // Fixes the time zone, so the expected dates do not depend on the machine. Tests that want
  // viewing to mark an article without a body set OnlineAutoView to 1 themselves.
  static void Prepare() {
    SetStringSetting(SettingId::TimeZoneMinutesFromGMT, "60");
    SetIntSetting(SettingId::TimeZoneObserveDST, 0);
    SetIntSetting(SettingId::ViewInitialView, 0);
    SetIntSetting(SettingId::OnlineAutoView, 2);
  }

  // Derives all that tests compare from the number: article 4 has the id <4@x>, 40 lines and a
  // time three minutes after article 1, hence 12:04 PM against 12:01 PM. References name the ids
  // of earlier articles and decide the thread.
  static std::string Posting(uint32_t number, const std::string& subject, const std::string& name,
                             const std::string& references = {}) {
    return MadeUpArticle{number,
                         subject,
                         name + " <someone@example.org>",
                         FakeClock::kStart - 3600 + int64_t{60} * number,
                         "<" + std::to_string(number) + "@x>",
                         references,
                         static_cast<int>(10 * number)}
        .OverviewLine();
  }

  // The lines go into a buffer first and reach the list in one merge, so the panes see a batch and
  // not single articles. Indexes taken before the call may be stale after it, since a follow-up is
  // placed inside its thread.
  void Merge(const std::vector<std::string>& lines) {
    const auto buffer = List().BeginNewArticles(HeaderFetchMode::All, 1, 1'000'000);
    for (const std::string& line : lines) buffer->AddOverviewLine(line);
    List().MergeNewArticles(*buffer, true);
    app.Settle();
  }

  // The text needs an empty line after its header fields, because the pane shows only what follows
  // that line. Without one the article counts as all header.
  void StoreBody(int index, const std::string& text = "Subject: x\r\n\r\nThe body.\r\n") {
    const auto writer = List().BeginBodyWrite(index);
    writer->Write(text);
    List().EndBodyWrite(index, writer.get());
    app.Settle();
  }

  static DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }
  ArticleList& List() { return list.List(); }
  ArticleListPane& ListPane() { return *app.Find<ArticleListPane>(); }
  ArticlePane& Reader() { return *app.Find<ArticlePane>(); }
  ListBrowser& Browser() { return ListPane().Browser(); }
  // Gives the first article of the current row, which for a collapsed thread is its head.
  // ShownIndex() may differ from it, as the pane can show a follow-up that has no row of its own.
  int CurrentArticle() { return ListPane().Rows().CurrentRow().first; }
  int ShownIndex() { return Reader().ShownArticle().Index(); }
  std::string ShownText() { return std::string(Reader().Viewer().Editor().Text()->Text()); }

  // Tells which threads are open: 0, 3, 4 means that all are collapsed, while 0, 1, 2, 3, 4 means
  // that Apples is expanded and Cherries is not.
  std::vector<int> RowStarts() {
    const ArticleListWinView& rows = ListPane().Rows();
    std::vector<int> starts;
    starts.reserve(rows.Count());
    for (int row = 0; row < rows.Count(); ++row) starts.push_back(rows.Row(row).first);
    return starts;
  }

  // Asks the store and not the rows, so follow-ups hidden in a collapsed thread are counted too.
  // The result holds indexes, good until the next merge or deletion.
  template <typename Test>
  SetN Those(Test test) {
    SetN articles;
    for (int index = 0; index < List().Count(); ++index)
      articles.Put(index, test(List().GetItem(index)));
    return articles;
  }
  SetN Unread() {
    return Those([](const ArticleItem& item) { return item.unread; });
  }
  SetN Marked() {
    return Those([](const ArticleItem& item) { return item.marked; });
  }

  // Icon 3 is that of the body, 4 that of the thread.
  QPoint IconAt(int row, int icon) {
    const QRect cell = ListPane().Header().CellRect(0, Browser().RowRect(row));
    // Aims at the middle of the icon: for icon 3 that is three and a half icon widths from the
    // cell's left edge. Sideways scrolling is not allowed for, so a caller that has scrolled must
    // subtract the offset.
    return {cell.left() + icon * IconRow::kIconSize + IconRow::kIconSize / 2, cell.center().y()};
  }

  // Draws one row as the list would, with the live rows and column edges, so a change of settings
  // or state shows in the next call.
  std::unique_ptr<TextRecorder> Paint(int row, RowState state = {}) {
    // On the heap because a paint device can't be copied and has to outlive its painter. The
    // return statement moves the pointer out before the local painter is destroyed and ends its
    // painting.
    auto recorder = std::make_unique<TextRecorder>();
    ArticleRowPainter rowPainter(ListPane().Rows(), ListPane().Header());
    const QRect rect(0, 0, 1000, rowPainter.GetRowHeight().rowHeight);
    QPainter painter(recorder.get());
    rowPainter.DrawRow(painter, row, state, rect, rect);
    return recorder;
  }

  // The order of these members matters. The clock is there before the application starts, and the
  // list view, which needs the application's documents, is made last and destroyed first.
  FakeClock clock;
  TestApp app{Prepare};
  ArticleListView list{Docs()};
};

TEST_F(ArticlePanesTest, RowsShowCountSubjectAuthorAndLocalDate) {
  // Row 0 is a collapsed thread and shows how many follow-ups it hides. Row 1 is a single article
  // and shows its line count, 10 * 4.
  EXPECT_THAT(Paint(0)->drawn.texts, ElementsAre("[+2]", "Apples", "  (Ann)", "3/1/26 12:01 PM"));
  EXPECT_THAT(Paint(1)->drawn.texts, ElementsAre("40", kOddSubject, "  (Di)", "3/1/26 12:04 PM"));

  // Leaves article 2 as the unread one in the first thread, while article 3, alone in row 1, is
  // read. Row 0 must therefore keep the unread color and row 1 must lose it.
  List().MarkSetRead(SetN::Of({0, 1, 3}), true);
  EXPECT_EQ(Paint(0)->drawn.color, Qt::red) << "a follow-up is still unread";
  EXPECT_EQ(Paint(0, {true, true, true})->drawn.color, Qt::yellow);
  EXPECT_EQ(Paint(1)->drawn.color, Qt::black);
}

TEST_F(ArticlePanesTest, FollowUpsAreIndentedAsFarAsThereIsRoom) {
  app.Command(CM_EXPANDTHREAD);
  // Index 0 is the count at the start of the row. Index 1 is the text after it, which moves with
  // the nesting level.
  const auto left = [&](int row) { return Paint(row)->drawn.lefts[1]; };
  EXPECT_THAT(Paint(2)->drawn.texts, Contains("Cy"));
  EXPECT_GT(left(1), left(0));
  EXPECT_EQ(left(2) - left(1), left(1) - left(0));
  // Article 2 lies two levels below Apples. With the limit at 1 it gets the same indent as article
  // 1.
  SetIntSetting(SettingId::BrowserMaxNestLevel, 1);
  EXPECT_EQ(left(2), left(1));
  SetIntSetting(SettingId::BrowserFollowUpIndent, 40);
  // An indent of 40 a level makes the row write the level as marks before the name. There are two
  // of them for article 2, although the nest limit is still 1.
  EXPECT_THAT(Paint(2)->drawn.texts, Contains(">> Cy"));
}

TEST_F(ArticlePanesTest, KeysAndIconsExpandAndCollapse) {
  app.Press(Qt::Key_Plus, Qt::ShiftModifier);
  EXPECT_THAT(RowStarts(), ElementsAre(0, 1, 2, 3, 4));
  app.Press(Qt::Key_Down);
  // Pressed on a follow-up, it closes the whole thread, and the selection grows from article 1 to
  // all three that the remaining row stands for.
  app.Press(Qt::Key_Minus);
  EXPECT_THAT(RowStarts(), ElementsAre(0, 3, 4));
  EXPECT_EQ(ListPane().Rows().SelectedArticles(), SetN::Of({0, 1, 2}));

  // With the keypad the key acts on all threads and not just the current one: the current row is
  // in Apples, yet End now lands on the follow-up of Cherries.
  app.Press(Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier);
  app.Press(Qt::Key_End);
  EXPECT_EQ(CurrentArticle(), 5);
  app.Press(Qt::Key_Minus, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(ListPane().Rows().SelectedArticles(), SetN::Of({4, 5}));

  // The rows are 0, 3, 4 again. Article 3 has no thread to open, the click on row 2 opens
  // Cherries, and the double click opens Apples and closes it again, which leaves 0, 3, 4, 5.
  ClickMouse(Browser().viewport(), IconAt(1, 4));
  ClickMouse(Browser().viewport(), IconAt(2, 4));
  DoubleClickMouse(Browser().viewport(), IconAt(0, 4));
  EXPECT_THAT(RowStarts(), ElementsAre(0, 3, 4, 5));
}

TEST_F(ArticlePanesTest, RowsOfALargeGroupDoNotWrap) {
  // More than 65,535, the most that 16 bits can count. A thread of 66,002 articles kept in such a
  // counter would come out as 466.
  constexpr int kMore = 66'000;
  std::vector<std::string> lines;
  for (int number = 7; number < 7 + kMore; ++number) {
    // An overview line by hand: number, subject, author, date, id, references, bytes and lines,
    // parted by tabs. Each one refers to <5@x>, so all of them join the Cherries thread.
    lines.push_back(std::to_string(number) + "\tRe: Cherries\tA\t1 Mar 2026 11:59:00 GMT\t<" +
                    std::to_string(number) + "@x>\t<5@x>\t1\t1");
  }
  Merge(lines);
  EXPECT_EQ(ListPane().Rows().Row(2).Articles(), 2 + kMore);
  app.Command(CM_EXPANDALLTHREADS);
  app.Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(ShownIndex(), 5 + kMore);
  app.Command(CM_COLLAPSETHREAD);
  // Apples stays expanded, since the command closes only the current thread.
  EXPECT_THAT(RowStarts(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(ArticlePanesTest, MergeKeepsTheRowsAndTheReadersPlace) {
  std::string text = "Subject: x\r\n\r\n";
  for (int line = 0; line < 200; ++line) text += "A line.\r\n";
  StoreBody(5, text);
  app.Command(CM_EXPANDTHREAD);
  // Leaves 5 as the only unread article, so that N in the article pane goes straight to the long
  // body.
  List().MarkSetRead(SetN::Of({0, 1, 2, 3, 4}), true);
  app.Press(Qt::Key_B);
  app.Press(Qt::Key_N);
  app.Press(Qt::Key_PageDown);
  const int topLine = Reader().Viewer().TopLine();
  // Without this check the test would prove nothing, as a pane that was reset to its top would
  // also match a top line of 0.
  ASSERT_GT(topLine, 0);

  app.Press(Qt::Key_K);
  // The newcomer refers to Apples and takes index 3 at the end of that thread. All later articles
  // move up by one: the current row goes from 4 to 5 and the shown article from 5 to 6.
  Merge({Posting(7, "Re: Apples", "Gil", "<1@x>")});
  EXPECT_THAT(RowStarts(), ElementsAre(0, 1, 2, 3, 4, 5));
  EXPECT_EQ(CurrentArticle(), 5);
  EXPECT_EQ(ShownIndex(), 6) << "the follow-up, though its thread is collapsed";
  EXPECT_EQ(Reader().Viewer().TopLine(), topLine);
}

TEST_F(ArticlePanesTest, StateCommandsCoverWholeCollapsedThreads) {
  app.Press(Qt::Key_End);
  // Extends the selection from the Cherries row to the single article above it, which covers
  // articles 3, 4 and 5, the hidden follow-up included.
  app.Press(Qt::Key_Up, Qt::ShiftModifier);
  app.Command(CM_MARKREAD);
  EXPECT_EQ(Unread(), SetN::Of({0, 1, 2}));
  app.Press(Qt::Key_K);
  const auto isKept = [](const ArticleItem& item) { return item.keep == KeepState::Kept; };
  EXPECT_EQ(Those(isKept), SetN::Of({3, 4, 5}));
  // The same key takes the state back when the selection already has it.
  app.Press(Qt::Key_K);
  EXPECT_EQ(Those(isKept), SetN());
  // Makes everything unread again, because marking and ignoring go on to the next unread article.
  app.Command(CM_MARKALLUNREAD);

  app.Press(Qt::Key_Home);
  app.Press(Qt::Key_M);
  EXPECT_EQ(Marked(), SetN::Of({0, 1, 2}));
  EXPECT_EQ(CurrentArticle(), 3) << "marking skips on";
  app.Press(Qt::Key_I);
  EXPECT_FALSE(Unread().Contains(3));
  EXPECT_EQ(CurrentArticle(), 4) << "and so does ignoring";
  app.Press(Qt::Key_W);
  EXPECT_EQ(List().GetItem(5).watch, WatchState::Watched);

  app.Press(Qt::Key_Home);
  app.Press(Qt::Key_M);
  // M has taken the mark off the first thread again. Articles 4 and 5 were touched by W alone
  // since the marks were last checked, so watching them marked them as well.
  EXPECT_EQ(Marked(), SetN::Of({4, 5}));
  EXPECT_EQ(CurrentArticle(), 0) << "unmarking does not";
}

TEST_F(ArticlePanesTest, ShownArticleIsReadOnceStoredAndCanBeMarkedUnreadAgain) {
  EXPECT_TRUE(Unread().Contains(0));
  // The article is already shown without its body. It becomes read when the text arrives, with no
  // key pressed.
  StoreBody(0);
  EXPECT_EQ(ShownText(), "The body.\r\n");
  EXPECT_FALSE(Unread().Contains(0));
  app.Command(CM_MARKUNREAD);
  // Stays unread although it is still on show, so the pane does not mark it read a second time.
  EXPECT_TRUE(Unread().Contains(0));
}

TEST_F(ArticlePanesTest, ArticleBehindAZoomedPaneIsNotReadUntilItIsSeen) {
  StoreBody(3);
  StoreBody(4);
  // The list now hides the article pane. That pane still follows the current row, but an article
  // counts as read only when the pane comes into view, be it by B or by ending the zoom.
  app.Press(Qt::Key_Z);
  app.Press(Qt::Key_Down);
  EXPECT_TRUE(Unread().Contains(3));
  app.Press(Qt::Key_B);
  EXPECT_FALSE(Unread().Contains(3));
  app.Press(Qt::Key_A);
  app.Press(Qt::Key_Down);
  EXPECT_TRUE(Unread().Contains(4));
  app.Press(Qt::Key_Z);
  EXPECT_FALSE(Unread().Contains(4));
}

TEST_F(ArticlePanesTest, NextUnreadWalksThreadsAndThenGroups) {
  List().MarkSetRead(SetN::Of({0, 1, 3, 4}), true);
  app.Press(Qt::Key_T);
  // T opens the collapsed thread to reach its follow-up, for article 2 is now the start of a row.
  EXPECT_EQ(CurrentArticle(), 2);
  EXPECT_FALSE(app.StateOf(CM_SKIPNEXTUNREADINTHREAD).enabled);

  StoreBody(4);
  List().MarkRead(4, true);
  // With this setting N opens the Cherries thread on arrival, so the current row is article 5
  // itself and not the thread's head.
  SetIntSetting(SettingId::BrowserExpandNewThread, 1);
  app.Press(Qt::Key_N);
  EXPECT_EQ(CurrentArticle(), 5);
  EXPECT_EQ(ShownIndex(), 5);

  List().MarkRead(5, true);
  app.Press(Qt::Key_U);
  app.Press(Qt::Key_T);
  // T never leaves the thread and beeps when it finds nothing further there. N goes on to the next
  // group instead.
  EXPECT_EQ(app.desktop.beeps, 1);
  app.Press(Qt::Key_N);
  EXPECT_EQ(ListPane().GroupName(), "b.next");
}

TEST_F(ArticlePanesTest, ViewNextUnreadAlsoTakesTheViewAction) {
  StoreBody(3);
  app.Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ShownIndex(), 3);
  EXPECT_TRUE(Reader().Viewer().hasFocus());

  SetIntSetting(SettingId::OnlineAutoView, 1);
  // Keeps marking from moving on by itself, so that Ctrl+N and Ctrl+T alone decide which article
  // comes next. Articles 4 and 5 have no stored body, and viewing such an article now marks it.
  SetIntSetting(SettingId::BrowserMarkSkipsToNextUnread, 0);
  app.Press(Qt::Key_N, Qt::ControlModifier);
  app.Press(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Marked(), SetN::Of({4, 5}));
}

TEST_F(ArticlePanesTest, SkippingTheGroupMarksItRead) {
  app.Press(Qt::Key_S);
  EXPECT_EQ(Unread(), SetN());
  EXPECT_EQ(ListPane().GroupName(), "b.next");
}

TEST_F(ArticlePanesTest, ArticlePaneStepsThroughArticlesAndTheListFollows) {
  app.Press(Qt::Key_B);
  EXPECT_FALSE(app.StateOf(CM_PREVIOUSARTICLE).enabled);
  app.Press(Qt::Key_D);
  app.Press(Qt::Key_T);
  EXPECT_EQ(ShownIndex(), 2);
  // The thread is still collapsed, so the row of its head stands for article 2. Expanding gives
  // the article its own row, and the list moves there.
  EXPECT_EQ(CurrentArticle(), 0);
  app.Press(Qt::Key_Plus);
  EXPECT_EQ(CurrentArticle(), 2);
  app.Press(Qt::Key_Minus);
  EXPECT_EQ(ShownIndex(), 2);
  app.Press(Qt::Key_T);
  EXPECT_TRUE(Browser().hasFocus()) << "at the thread's end";

  app.Press(Qt::Key_B);
  app.Press(Qt::Key_M);
  // In the article pane M marks the shown article alone, where the list would mark the whole
  // collapsed thread.
  EXPECT_EQ(Marked(), SetN::Of({2}));
  EXPECT_EQ(ShownIndex(), 3);
  EXPECT_EQ(CurrentArticle(), 3);
  EXPECT_EQ(Reader().Header().ColumnTitle(0), std::string(kOddSubject) + " (Di, 3/1/26 12:04 PM)");
}

TEST_F(ArticlePanesTest, NoteSaysWhatBecameOfTheBody) {
  // Marking would otherwise move on to another article, and the note under test would be gone.
  SetIntSetting(SettingId::BrowserMarkSkipsToNextUnread, 0);
  app.Press(Qt::Key_Down);
  app.Press(Qt::Key_Return);
  EXPECT_EQ(ShownText(),
            "\r\n[40 lines]\r\n\r\n[Press M to mark this article for later retrieval.]\r\n");
  SetIntSetting(SettingId::OnlineAutoView, 1);
  app.Press(Qt::Key_Return);
  EXPECT_THAT(ShownText(), HasSubstr("\r\n\r\n[Article is Marked for later retrieval.]\r\n"));
  // Marking for later shows no body, so the focus stays in the list.
  EXPECT_TRUE(Browser().hasFocus());

  List().AddRetrieving(SetN::Of({3}));
  EXPECT_EQ(ShownText(), "\r\n[Retrieving article...]\r\n");
  // Ending the write without a writer reports that the body could not be had. The article then
  // counts as read, so that skipping does not stop at it again.
  List().EndBodyWrite(3, nullptr);
  EXPECT_EQ(ShownText(), "\r\n[Sorry.  This article is no longer available.]\r\n");
  EXPECT_FALSE(Unread().Contains(3));

  SetIntSetting(SettingId::DebuggingShowArticleDetail, 1);
  app.Press(Qt::Key_Down);
  EXPECT_THAT(ShownText(), StartsWith("Stat: 0\r\nThread: 1\r\nNum: 5\r\nUID "));
}

TEST_F(ArticlePanesTest, HeaderIsShownOnRequestInThatWindowOnly) {
  // The second line holds a lone carriage return and is not empty, so the header goes on to the
  // next line. The empty line between One and Two belongs to the body and must survive.
  StoreBody(0, "Subject: x\r\n\r\r\n\r\nOne\r\n\r\nTwo\r\n");
  StoreBody(3, "Subject: no empty line\r\n");
  ArticlePane& first = Reader();
  app.Command(CM_OPENNEWSGROUPWINDOW);
  // Reader() now finds the pane of the new window. The old one can be reached only through the
  // reference taken before.
  ASSERT_NE(&Reader(), &first);
  app.Command(CM_SHOWHEADERFIELDS);
  EXPECT_THAT(ShownText(), StartsWith("Subject: x"));
  EXPECT_EQ(first.Viewer().Editor().Text()->Text(), "One\r\n\r\nTwo\r\n");
  first.ShowArticle(List().ArticleDocId(3));
  EXPECT_EQ(first.Viewer().Editor().Text()->Text(), "");
}

TEST_F(ArticlePanesTest, DeletingGoesOnToTheNextRowAndEndsInAnEmptyPane) {
  // Answers the first question only: that deletion is refused and all six articles stay. The
  // second one goes through and takes the whole Apples thread.
  app.desktop.answers = {IDNO};
  app.Press(Qt::Key_Delete);
  EXPECT_EQ(List().Count(), 6);
  app.Press(Qt::Key_Delete);
  EXPECT_THAT(Reader().Header().ColumnTitle(0), StartsWith(kOddSubject));

  SetIntSetting(SettingId::ViewAutoOpenMode, 0);
  app.Press(Qt::Key_B);
  app.Press(Qt::Key_Delete);
  // After two deletions Cherries has moved to index 0. A change reported for that index must not
  // fill the emptied pane, which could happen if it remembered a bare index.
  List().MarkRead(0, true);
  EXPECT_EQ(Reader().Header().ColumnTitle(0), "") << "it does not turn into another article";
  EXPECT_FALSE(app.StateOf(CM_FOLLOWUP).enabled);

  app.Press(Qt::Key_A);
  app.Press(Qt::Key_Delete);
  EXPECT_THAT(RowStarts(), IsEmpty());
  for (const int command : {CM_VIEWITEM, CM_NEXTARTICLE, CM_EXPANDTHREAD, CM_MARKREAD, CM_EDITFIND,
                            CM_SKIPNEXTUNREADINTHREAD, CM_FORWARDVIAEMAIL}) {
    EXPECT_FALSE(app.StateOf(command).enabled) << command;
  }
}

TEST_F(ArticlePanesTest, FindGoesRowByRow) {
  DriveDialog([&] { app.Command(CM_EDITFIND); },
              [](DialogUser& user) {
                user.Type(FindDlg::kText, "flo");
                user.Click(FindDlg::kFindFirst);
              });
  // The match is the author of article 5, whatever the case of the letters. Its thread is
  // collapsed, so the row of article 4 becomes current, and the next search starts at the row
  // after it.
  EXPECT_EQ(CurrentArticle(), 4);
  app.Command(CM_EDITFINDNEXT);
  EXPECT_THAT(app.desktop.Texts(), ElementsAre("No more articles contain \"flo\"."));
}

TEST_F(ArticlePanesTest, RightButtonFocusesThePaneAndOffersItsMenu) {
  // The list's type is spelled out because the two pointers have different classes and would not
  // deduce a common one.
  for (QAbstractScrollArea* area :
       std::initializer_list<QAbstractScrollArea*>{&Reader().Viewer(), &Browser()}) {
    bool offered = false;
    QTimer closer;
    // An open menu may run an event loop of its own, and then the click would not return. A timer
    // of zero fires in that loop too, closes the menu and notes that there was one.
    closer.callOnTimeout([&] {
      if (QWidget* menu = QApplication::activePopupWidget()) offered = menu->close();
    });
    closer.start(0);
    ClickMouse(area->viewport(), {150, 10}, {}, Qt::RightButton);
    app.Settle();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(area->hasFocus());
  }
}

TEST_F(ArticlePanesTest, NewSettingsAndColumnsTakeEffect) {
  const int rowHeight = Browser().RowRect(0).height();
  const int lineHeight = Reader().Viewer().CaretRect({}).height();
  SetStringSetting(SettingId::BrowserBoldFont, "Helv, 180, 1");
  SetStringSetting(SettingId::ArticleVariableFont, "Helv, 180");
  // Storing a setting changes nothing on screen yet. The panes take up the new fonts when the
  // flushed changes are sent round.
  WM_SETTINGS_CHANGED.Send(FlushSettings());
  EXPECT_GT(Browser().RowRect(0).height(), rowHeight);
  EXPECT_GT(Reader().Viewer().CaretRect({}).height(), lineHeight);

  HeaderWin& header = ListPane().Header();
  const int edge = header.GetColumnEdges()[1];
  DragMouse(&header, {edge, 5}, {edge + 40, 5});
  const std::vector<int> moved = header.GetColumnEdges();
  EXPECT_NEAR(moved[1], edge + 40, 1);
  app.Command(CM_OPENNEWSGROUPWINDOW);
  // A new window starts with the edges just dragged, not with the defaults.
  EXPECT_EQ(ListPane().Header().GetColumnEdges(), moved);
}

// At 800 x 560 the pane is narrower than the columns' defaults, which put the date 70 characters
// in.
TEST_F(ArticlePanesTest, DateColumnBeyondANarrowPaneIsReachedBySidewaysScroll) {
  app.Frame().showNormal();
  app.Frame().resize(800, 560);
  app.Settle();
  ListBrowser& browser = Browser();
  HeaderWin& header = ListPane().Header();
  const int dateEdge = header.GetColumnEdges()[ArticleRowPainter::kDate];
  ASSERT_GT(dateEdge, browser.viewport()->width()) << "the date already shows";

  QScrollBar& sideways = *browser.horizontalScrollBar();
  EXPECT_TRUE(sideways.isVisible());
  sideways.setValue(sideways.maximum());
  // Where the date's text ends in the viewport: the column's edge less the scroll offset, plus the
  // margin and the width of the text in the row font.
  const int dateRight =
      dateEdge - sideways.value() + kColumnMargin +
      QFontMetrics(CreateFont(FontStyle::FromText(GetStringSetting(SettingId::BrowserNormalFont))))
          .horizontalAdvance("3/1/26 12:01 PM");
  EXPECT_LE(dateRight, browser.viewport()->width()) << "the date is cut";

  // The titles keep above their columns: a divider is found where it shows.
  const int shownEdge = dateEdge - sideways.value();
  DragMouse(&header, {shownEdge, 5}, {shownEdge - 30, 5});
  // The header is dragged at the scrolled position but reports edges as if unscrolled, so 30 comes
  // off dateEdge and not off shownEdge.
  EXPECT_NEAR(header.GetColumnEdges()[ArticleRowPainter::kDate], dateEdge - 30, 1);

  // And the rows' icons are found where they show.
  sideways.setValue(IconRow::kIconSize);
  // With the rows moved left by one icon width, the thread icon shows where the body icon was. A
  // pane that ignored the offset would take this for a click on icon 3 and leave the thread
  // closed.
  ClickMouse(browser.viewport(), IconAt(0, 4) - QPoint(sideways.value(), 0));
  EXPECT_THAT(RowStarts(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(ArticlePanesTest, AnswersGoToTheArticleOfThePaneThatHasTheFocus) {
  StoreBody(5, "Subject: Re: Cherries\r\nFrom: flo@x\r\nNewsgroups: a.threads\r\n\r\nHi.\r\n");
  // The list has the focus and its current article has no body to forward, even though article 5
  // has one.
  EXPECT_FALSE(app.StateOf(CM_FORWARDVIAEMAIL).enabled);
  Reader().ShowArticle(List().ArticleDocId(5));
  app.Press(Qt::Key_B);
  EXPECT_TRUE(app.StateOf(CM_FORWARDVIAEMAIL).enabled);
  app.Press(Qt::Key_F);
  // The subject already begins with Re:, and the answer does not add another.
  EXPECT_EQ(app.ActiveChild()->Caption(), "Re: Cherries");
}

TEST(ArticlePanesOnline, EnterRetrievesAndShowsTheBodyAndItsFileCanBeLaunched) {
  InnServer inn({kGroup});
  // The leading dot of the first body is special in NNTP, which doubles it on the wire, so it must
  // come back single. The second body is uuencoded and yields the file compared at the end.
  inn.Feed({{.group = kGroup, .subject = "Text", .body = ".dot\nHello.\n"},
            {.group = kGroup,
             .subject = "cat.txt (1/1)",
             .body = "begin 644 cat.txt\n#0V%T\n`\nend\n"}});
  // The server is made before the application and outlives it, so tasks still running at the end
  // find it there.
  TestApp app([&] { inn.UseInSettings(); });
  AddGroups(NewsReaderApp::GetDocMgr(), {kGroup}, true);
  app.Command(CM_FOCUSARTICLELIST);
  app.Command(CM_GETALLHEADERS);
  ASSERT_TRUE(app.FinishTasks());
  ListBrowser& browser = app.Find<ArticleListPane>()->Browser();
  BigEdit& viewer = app.Find<ArticlePane>()->Viewer();
  EXPECT_THAT(viewer.Editor().Text()->Text(), HasSubstr("[Press ENTER to retrieve this article.]"));

  app.Press(Qt::Key_Return);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_EQ(viewer.Editor().Text()->Text(), ".dot\r\nHello.\r\n");
  EXPECT_TRUE(viewer.hasFocus());

  app.Press(Qt::Key_N);
  app.Command(CM_SAVEBINARIES);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(viewer.Editor().Text()->Text(), HasSubstr("[Press ENTER to launch the file.]"));
  app.Press(Qt::Key_Return);
  ASSERT_TRUE(app.FinishTasks());
  // Hits the middle of the body icon, 3.5 icon widths in, on the row of the saved file. This
  // launches it a second time, after Return in the article pane.
  DoubleClickMouse(browser.viewport(),
                   {IconRow::kIconSize * 7 / 2, browser.RowRect(1).center().y()});
  ASSERT_TRUE(app.FinishTasks());
  ASSERT_EQ(app.desktop.launched.size(), 2U);
  EXPECT_EQ(FileBytes(app.desktop.launched[0]), "Cat");
}

}  // namespace
}  // namespace nuvel
