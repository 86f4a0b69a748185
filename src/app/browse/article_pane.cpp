#include "app/browse/article_pane.h"

#include <QMouseEvent>
#include <utility>

#include "app/news_reader_app.h"
#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "core/time/zoned_time.h"
#include "online/tasks/task_mgr.h"
#include "platform/system/desktop.h"
#include "platform/system/string_resources.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

TextOptions ViewerOptions(bool fixedFont) { return TextOptions::FromSettings(fixedFont, 0); }

std::string TitleOf(const ArticleItem& item) {
  if (item.bodyState == BodyState::NoArticle) return {};
  const ZonedTime date =
      ZonedTime::FromEpoch(item.date, ZoneInfo::Current(), DatePrecision::Minute);
  // Without a blank where a 24-hour clock has no AM or PM text.
  return FormatString("%.250s (%.150s, %s)", item.subject, item.AuthorName(),
                      TrimBlanks(date.Local().Format()));
}

std::string DetailOf(const Article& article, const ArticleItem& item) {
  return FormatString("Stat: %d\r\nThread: %d\r\nNum: %lu\r\nUID %lu\r\n",
                      static_cast<int>(item.bodyState), static_cast<int>(item.threadPosition),
                      static_cast<uint32_t>(article.Key().name2),
                      article.List().ItemRegion(article.Index()));
}

std::string MissingBodyNote(const ArticleItem& item, bool enterRetrieves) {
  return FormatString("\r\n[%lu lines]\r\n\r\n%s%s\r\n", item.lines,
                      enterRetrieves ? "[Press ENTER to retrieve this article.]\r\n" : "",
                      item.bodyState == BodyState::Marked
                          ? "[Article is Marked for later retrieval.]"
                          : "[Press M to mark this article for later retrieval.]");
}

std::string SavedFileNote() {
  return GetIntSetting(SettingId::BrowserViewLaunchesBinary)
             ? "\r\n[Press ENTER to launch the file.]\r\n"
             : "\r\n[Double-click the camera in the article browser to launch the file.]\r\n";
}

}  // namespace

class ArticlePane::ArticleViewer : public BigEdit {
 public:
  explicit ArticleViewer(ArticlePane& pane)
      : BigEdit(&pane, true, GetIntSetting(SettingId::ArticleWordWrap) != 0,
                ViewerOptions(pane.fixedFont_)),
        pane_(pane) {}

 private:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::RightButton) return BigEdit::mousePressEvent(event);
    pane_.ShowPopup(IDM_ARTICLE_POPUP, event->globalPosition().toPoint());
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    BigEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) pane_.ViewAction();
  }

  void focusInEvent(QFocusEvent* event) override {
    BigEdit::focusInEvent(event);
    if (pane_.Host().IsZoomed()) pane_.view_.MarkReadIfStored();
  }

  ArticlePane& pane_;
};

ArticlePane::ArticlePane(PaneHost& host)
    : ArticleCommandPane(host, "Article"),
      fixedFont_(GetIntSetting(SettingId::ArticleUseFixedFont) != 0),
      showHeader_(GetIntSetting(SettingId::ArticleShowHeader) != 0),
      view_(NewsReaderApp::GetDocMgr(), [this] { Refresh(); }),
      viewer_(std::make_unique<ArticleViewer>(*this)),
      settingsChanged_(WM_SETTINGS_CHANGED.Subscribe(
          [this](const SetN& changed) { SettingsChanged(changed); })) {
  SetChildren(viewer_.get(), new HeaderWin(this, this, 1, false, true));
  AddArticleCommands();
}

ArticlePane::~ArticlePane() = default;

void ArticlePane::AddArticleCommands() {
  using P = ArticlePane;
  AddCommands(this, {
                        {CM_VIEWITEM, &P::ViewAction, &P::EnableViewItem},
                        {CM_GETSELECTEDBODIES, &P::RetrieveBodies, &P::CanRetrieve},
                        {CM_PREVIOUSARTICLE, [](P& p) { p.Step(false); },
                         [](P& p) { return p.view_.CanStep(false); }},
                        {CM_NEXTARTICLE, [](P& p) { p.Step(true); },
                         [](P& p) { return p.view_.CanStep(true); }},
                        {CM_VIEWNEXTUNREADINTHREAD, [](P& p) { p.GoToNextUnreadInThread(true); }},
                        {CM_SKIPNEXTUNREADINTHREAD, [](P& p) { p.GoToNextUnreadInThread(false); }},
                        {CM_FOCUSUP, [](P& p) { p.Host().FocusArticleList(); }},
                        {CM_MARKFORRETRIEVAL, &P::ToggleMarked, &P::LacksBody},
                        {CM_MARKUNREAD, nullptr, kNever},
                        {CM_MARKALLREAD, &P::CmMarkAllRead, &P::HasArticles},
                        {CM_MARKALLUNREAD, &P::CmMarkAllUnread, &P::HasArticles},
                    });
}

ThreadSpan ArticlePane::CurrentSpan() const {
  return {.first = HasSelection() ? ShownArticle().Index() : -1};
}

void ArticlePane::FollowRange(const DocIdRange& range) {
  if (!range.Contains(ShownArticle().Key())) ShowArticle(range.first);
}

void ArticlePane::Refresh() {
  const ArticleItem item = ShownArticle().Item();
  Header().SetColumnTitle(0, TitleOf(item));
  Shown shown{ShownArticle().Key(), item.bodyState, showHeader_, NoteOn(item)};
  if (shown == shown_) return;
  text_ = ShownArticle().GetText(showHeader_);
  text_.Append(shown.note);
  viewer_->SetText(&text_);
  shown_ = std::move(shown);
  if (!Host().IsZoomed() || viewer_->hasFocus()) view_.MarkReadIfStored();
}

std::string ArticlePane::NoteOn(const ArticleItem& item) const {
  if (item.bodyState == BodyState::NoArticle) return {};
  if (GetIntSetting(SettingId::DebuggingShowArticleDetail)) return DetailOf(ShownArticle(), item);
  switch (item.bodyState) {
    case BodyState::Unavailable:
      return "\r\n[Sorry.  This article is no longer available.]\r\n";
    case BodyState::Retrieving:
      return "\r\n[Retrieving article...]\r\n";
    case BodyState::Stored:
      return item.saved ? SavedFileNote() : std::string();
    default:
      return MissingBodyNote(
          item, item.saved ? NewsReaderApp::GetTaskMgr().IsOnline() : RetrievesOnView());
  }
}

void ArticlePane::ViewAction() {
  if (ShownArticle().Item().saved) {
    if (GetIntSetting(SettingId::BrowserViewLaunchesBinary)) LaunchSavedBinaries();
  } else if (RetrievesOnView()) {
    RetrieveBodies();
  } else if (MarksOnView() && LacksBody()) {
    ToggleMarked();
  }
}

void ArticlePane::EnableViewItem(CommandState& state) const {
  state.enabled = CanRetrieve();
  state.text = LoadResString(IDS_VIEW_THIS_ARTICLE);
}

bool ArticlePane::LacksBody() const {
  const BodyState state = ShownArticle().GetState();
  return state == BodyState::HeaderOnly || state == BodyState::Marked ||
         state == BodyState::Retrieving;
}

bool ArticlePane::CanRetrieve() const {
  return LacksBody() ||
         (ShownArticle().GetState() == BodyState::Stored && !ShownArticle().HasBody());
}

void ArticlePane::Arrived(bool view) {
  if (view) ViewAction();
  Host().SelectArticle(ShownArticle().Key(), ShownArticle().Index());
}

void ArticlePane::Step(bool next) { view_.Step(next) ? Arrived(false) : Desktop::Get().Beep(); }

bool ArticlePane::GoToNextUnread(bool view) {
  if (!view_.NextUnread()) return false;
  Arrived(view);
  return true;
}

void ArticlePane::GoToNextUnreadInThread(bool view) {
  view_.NextUnreadInThread() ? Arrived(view) : Host().FocusArticleList();
}

void ArticlePane::RunThreadCommand(ThreadCommand command) {
  Host().ThreadCommandFromArticle(command, ShownArticle().Key(), ShownArticle().Index());
}

void ArticlePane::ZoomChanged(const Pane& activePane, bool zoomed) {
  Pane::ZoomChanged(activePane, zoomed);
  if (!zoomed && &activePane != this) view_.MarkReadIfStored();
}

bool ArticlePane::IsWordWrap() const { return viewer_->IsWordWrap(); }

void ArticlePane::SetWordWrap(bool wordWrap) {
  viewer_->SetWordWrap(wordWrap);
  SetIntSetting(SettingId::ArticleWordWrap, wordWrap);
}

void ArticlePane::SetFixedFont(bool fixedFont) {
  if (std::exchange(fixedFont_, fixedFont) == fixedFont) return;
  SetIntSetting(SettingId::ArticleUseFixedFont, fixedFont);
  viewer_->SetDisplayOptions(ViewerOptions(fixedFont));
}

void ArticlePane::SetShowHeader(bool showHeader) {
  if (std::exchange(showHeader_, showHeader) == showHeader) return;
  SetIntSetting(SettingId::ArticleShowHeader, showHeader);
  Refresh();
}

void ArticlePane::SettingsChanged(const SetN& changed) {
  using enum SettingId;
  if (AnyChanged(changed,
                 {ArticleTabSpacing, ArticleVariableFont, ArticleFixedFont, ArticleUseFixedFont,
                  ColorsArticleNormalColor, ColorsArticleQuotedColor, ArticleQuotedTextMarkers})) {
    viewer_->SetDisplayOptions(ViewerOptions(fixedFont_));
  }
  // The title's date and the note depend on settings too.
  Refresh();
}

}  // namespace nuvel
