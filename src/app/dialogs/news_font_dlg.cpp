#include "app/dialogs/news_font_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "platform/desktop/command_ids.h"
#include "platform/desktop/list_width.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/common_dialog_help.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

constexpr int kSampleLines = 3;

struct FontCommand {
  int command;
  SettingId setting;
  int captionId;
  NewsFontDlg::Faces faces = NewsFontDlg::Faces::All;
};

constexpr FontCommand kFontCommands[] = {
    {CM_BROWSERFONT, SettingId::BrowserNormalFont, IDS_BROWSER_FONT},
    {CM_SUBJECTFONT, SettingId::BrowserBoldFont, IDS_SUBJECT_FONT},
    {CM_VARIABLEBODYFONT, SettingId::ArticleVariableFont, IDS_VARIABLE_BODY_FONT},
    {CM_FIXEDBODYFONT, SettingId::ArticleFixedFont, IDS_FIXED_BODY_FONT,
     NewsFontDlg::Faces::FixedPitchOnly},
};

const FontCommand& FontCommandOf(int command) {
  for (const FontCommand& row : kFontCommands) {
    if (row.command == command) return row;
  }
  return kFontCommands[0];
}

// The dialog goes by the installed names of face and style. Given others, it starts on the first of
// its list, which may be an italic.
QFont InstalledFont(const FontStyle& style) {
  QFont font = CreateFont(style);
  const QFontInfo installed(font);
  font.setFamily(installed.family());
  font.setStyleName(installed.styleName());
  return font;
}

int WidestStyleName(const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& family : QFontDatabase::families()) {
    for (const QString& style : QFontDatabase::styles(family)) {
      widest = std::max(widest, metrics.horizontalAdvance(style));
    }
  }
  return widest;
}

}  // namespace

NewsFontDlg::NewsFontDlg(QWidget* parent, int captionId, const FontStyle& initial, Faces faces)
    : QFontDialog(parent ? parent->window() : nullptr) {
  setWindowTitle(ToQt(LoadResString(captionId)));
  // The desktop's own dialog has no room for a Help button.
  setOption(DontUseNativeDialog);
  setOption(MonospacedFonts, faces == Faces::FixedPitchOnly);
  setCurrentFont(InstalledFont(initial));
  HideWhatCannotBeStored();
  SpreadSample();
  WidenStyleList();
  AddHelpButton(*this, captionId);
}

std::optional<FontStyle> NewsFontDlg::Execute() {
  if (exec() != Accepted) return std::nullopt;
  return DescribeFont(selectedFont());
}

// The effects, and the writing system with its label.
void NewsFontDlg::HideWhatCannotBeStored() {
  for (const QCheckBox* effect : findChildren<QCheckBox*>()) effect->parentWidget()->hide();
  for (QLabel* label : findChildren<QLabel*>()) {
    if (!qobject_cast<QComboBox*>(label->buddy())) continue;
    label->hide();
    label->buddy()->hide();
  }
}

// Over the room that the hidden controls have left.
void NewsFontDlg::SpreadSample() {
  auto* sample = findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (!sample || !grid) return;
  sample->setText("The quick brown fox jumps over the lazy dog");
  sample->setMinimumHeight(kSampleLines * fontMetrics().height());
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(sample->parentWidget()), &row, &column, &rows, &columns);
  grid->addWidget(sample->parentWidget(), row, 0, rows, column + columns);
}

// Qt sizes the list of styles for short names, so that "Condensed Bold Oblique" needed a scroll
// bar. It is the list whose first entry is a style of the chosen face.
void NewsFontDlg::WidenStyleList() {
  const QStringList styles = QFontDatabase::styles(currentFont().family());
  for (QListView* list : findChildren<QListView*>()) {
    const QModelIndex first = list->model() ? list->model()->index(0, 0) : QModelIndex();
    if (!styles.contains(first.data().toString())) continue;
    const int room = ListWidthForText(*list, WidestStyleName(list->fontMetrics())) +
                     fontMetrics().averageCharWidth();
    list->setMinimumWidth(room);
  }
}

void RunFontCommand(QWidget* parent, int command) {
  const FontCommand& row = FontCommandOf(command);
  const FontStyle initial = FontStyle::FromText(GetStringSetting(row.setting));
  const auto chosen = NewsFontDlg(parent, row.captionId, initial, row.faces).Execute();
  if (!chosen) return;
  SetStringSetting(row.setting, chosen->ToText());
  FlushAndAnnounceSettings();
}

}  // namespace nuvel
