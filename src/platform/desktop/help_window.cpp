/*
 * Shows a help file's topics as pages of markdown, beside a search panel that stays hidden until
 * asked for. The contents button, links and search matches all lead to ShowTopic, which puts the
 * topic on trail_; GoBack takes one off, and both end in Display, which renders the last one.
 * Apart from that, the window can change owners while a dialog is open, and PlaceWithin leaves a
 * room behind for event() to fit the window into again once its frame is known.
 */
#include "platform/desktop/help_window.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/desktop/list_width.h"
#include "platform/desktop/pictures.h"
#include "platform/desktop/window_fit.h"

namespace nuvel {
namespace {

constexpr QSize kFirstSize(760, 580);
constexpr int kNarrowestSearchPanel = 230;
constexpr int kPageMargin = 16;

// Markdown comes out of Qt with its headings and table cells packed tight.
void SpaceOut(QTextDocument& document) {
  document.setDocumentMargin(kPageMargin);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (format.headingLevel() == 0) continue;
    format.setTopMargin(kPageMargin);
    format.setBottomMargin(kPageMargin / 2.0);
    QTextCursor(block).setBlockFormat(format);
  }
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    format.setBorderBrush(Qt::lightGray);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(kPageMargin / 4.0);
    table->setFormat(format);
  }
}

// Qt keeps the backslash that lets a bar stand in the code of a table cell; the bar is what is
// meant.
void UnescapeBarsInTables(QTextDocument& document) {
  const QString escaped = "\\|";
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    if (!qobject_cast<QTextTable*>(frame)) continue;
    // insertText puts one character in the place of the two selected and leaves the cursor behind
    // it, where the next search goes on. The table's end is read anew each time, since every
    // replacement moves it back by one.
    for (QTextCursor found = document.find(escaped, frame->firstPosition());
         !found.isNull() && found.selectionEnd() <= frame->lastPosition();
         found = document.find(escaped, found)) {
      found.insertText("|", found.charFormat());
    }
  }
}

// A found title on two lines would read as two topics: the panel is as wide as the longest title,
// and shares the window with the page no more than half and half.
int SearchPanelWidth(const QListWidget& list, const HelpFile& file) {
  int widest = 0;
  for (const HelpTopic& topic : file.Topics()) {
    widest = std::max(widest, list.fontMetrics().horizontalAdvance(topic.title));
  }
  const int room = ListWidthForText(list, widest) +
                   2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + kPageMargin;
  // Between 230 and 380, which is half of 760: a room of 300 stays, one of 500 becomes 380.
  return std::clamp(room, kNarrowestSearchPanel, kFirstSize.width() / 2);
}

}  // namespace

HelpWindow::HelpWindow(HelpFile file, QWidget* owner)
    : QWidget(owner, Qt::Window), file_(std::move(file)), page_(new QTextBrowser) {
  setWindowTitle("Nuvel Help");
  setWindowIcon(Picture(IDI_PROGRAM));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(kFirstSize);

  page_->setAccessibleName("Help topic");
  // The browser must not follow links itself: they go through ShowTopic, so that Back knows of
  // them. Only a link's path is looked up, without its fragment.
  page_->setOpenLinks(false);
  connect(page_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& link) { ShowTopic(file_.Named(link.path())); });

  auto* body = new QHBoxLayout;
  body->addWidget(MakeSearchPanel());
  body->addWidget(page_, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(MakeButtons());
  whole->addLayout(body);
  searchPanel_->hide();
  page_->setFocus();
}

QLayout* HelpWindow::MakeButtons() {
  auto* row = new QHBoxLayout;
  const auto add = [&](const char* text, auto action) {
    auto* button = new QPushButton(text);
    connect(button, &QPushButton::clicked, this, action);
    row->addWidget(button);
    return button;
  };
  add("&Contents", [this] { ShowTopic(file_.Named(kHelpContents)); });
  add("&Search", [this] { OpenSearch(); });
  back_ = add("&Back", [this] { GoBack(); });
  row->addStretch();
  return row;
}

QWidget* HelpWindow::MakeSearchPanel() {
  query_ = new QLineEdit;
  matchList_ = new QListWidget;
  matchList_->setAccessibleName("Topics found");
  matchList_->setWordWrap(false);
  connect(query_, &QLineEdit::textChanged, this, [this] { ListMatches(); });
  connect(query_, &QLineEdit::returnPressed, this, [this] {
    matchList_->setCurrentRow(0);
    matchList_->setFocus();
  });
  // Clearing the list reports row -1, which must not be used as an index into matches_.
  connect(matchList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowTopic(matches_[row]);
  });

  auto* label = new QLabel("&Words to look for:");
  label->setBuddy(query_);
  searchPanel_ = new QWidget;
  searchPanel_->setFixedWidth(SearchPanelWidth(*matchList_, file_));
  auto* column = new QVBoxLayout(searchPanel_);
  column->setContentsMargins({});
  column->addWidget(label);
  column->addWidget(query_);
  column->addWidget(matchList_);
  return searchPanel_;
}

void HelpWindow::OpenSearch() {
  ListMatches();
  searchPanel_->show();
  query_->selectAll();
  query_->setFocus();
}

// Row n of the list stands for matches_[n], so the two change together. The list is emptied first,
// so that no row is left that belongs to the old matches.
void HelpWindow::ListMatches() {
  matchList_->clear();
  matches_ = file_.Search(query_->text());
  for (const HelpTopic* topic : matches_) matchList_->addItem(topic->title);
}

void HelpWindow::ShowTopic(const HelpTopic* topic) {
  // The topic on show is not added again, so Back does not lead to the same page twice in a row.
  if (!topic || topic == Shown()) return;
  trail_.push_back(topic);
  Display();
}

void HelpWindow::GoBack() {
  trail_.pop_back();
  Display();
}

void HelpWindow::Display() {
  page_->setMarkdown(Shown()->markdown);
  // setMarkdown builds new blocks and tables, so both passes are due again for each topic.
  UnescapeBarsInTables(*page_->document());
  SpaceOut(*page_->document());
  back_->setEnabled(trail_.size() > 1);
}

void HelpWindow::LendTo(QWidget* dialog) {
  if (parentWidget() == dialog) return;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  // setParent hides the window and may move it, so both are noted first and restored afterwards.
  // Passing windowFlags() keeps it a window of its own instead of a part of the dialog.
  const bool shown = isVisible();
  const QRect where = geometry();
  setParent(dialog, windowFlags());
  setGeometry(where);
  if (dialog) dialog->installEventFilter(this);
  if (shown) show();
}

void HelpWindow::PlaceWithin(const QRect& room, const QMargins& decoration) {
  // right() is the last column inside the room, hence the 1: a room of 1920 from 0, side borders
  // of 8 and a width of 760 give 1920 - 16 - 760 = 1144.
  const QPoint rightmost(room.right() + 1 - decoration.left() - decoration.right() - width(),
                         room.top());
  setGeometry(FitInto(room, rightmost, size(), decoration));
  // Set last, so that move and resize events from the call above do not use up this room.
  room_ = room;
}

bool HelpWindow::event(QEvent* event) {
  // The window manager's frame is known by the time the window is first painted or activated.
  static constexpr std::array kPlaced = {QEvent::Show, QEvent::Move, QEvent::Resize,
                                         QEvent::UpdateRequest, QEvent::WindowActivate};
  if (room_ && isVisible() && std::ranges::find(kPlaced, event->type()) != kPlaced.end()) {
    const QMargins decoration = DecorationOf(*this);
    if (!decoration.isNull()) {
      // Emptied before setGeometry, whose own move and resize events come back here. It also makes
      // this a single correction, after which the user may move the window anywhere.
      const QRect room = *std::exchange(room_, std::nullopt);
      setGeometry(FitInto(room, frameGeometry().topLeft(), size(), decoration));
    }
  }
  return QWidget::event(event);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // A spontaneous hide comes from the window system, as when the dialog is minimized, and changes
  // nothing. Otherwise the window leaves the dialog now, since a parent destroys its children with
  // it.
  if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
    LendTo(nullptr);
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace nuvel
