/*
 * Reads a help file into topics and finds them by name, context number or words. The constructor
 * splits the text at form feeds, parses each part and sorts the result by title; the list does not
 * change after that, so the pointers handed out stay good as long as the HelpFile stays in place.
 */
#include "platform/desktop/help_file.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

// A topic is its name, an optional line <!-- contexts: 1 2 -->, and Markdown under a "# " title.
HelpTopic ParseTopic(const QString& text) {
  // The title is matched by a lookahead, so it is captured but stays in the Markdown. From
  // "keys.md", "<!-- contexts: 1 2 -->" and "# Keys" on three lines come that name, the contexts 1
  // and 2, and Markdown that starts at "# Keys".
  static const QRegularExpression kHead(R"(^(.*)\n(?:<!-- contexts:([ 0-9]*)-->\n)?(?=# (.*)))");
  const QRegularExpressionMatch head = kHead.match(text);
  HelpTopic topic{head.captured(1), head.captured(3), text.mid(head.capturedLength()), {}};
  for (const QString& number : head.captured(2).split(' ', Qt::SkipEmptyParts)) {
    topic.contexts.push_back(number.toInt());
  }
  return topic;
}

bool HoldsAll(const QString& text, const QStringList& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

}  // namespace

HelpFile::HelpFile(const std::string& path) {
  QFile file(PathToQt(path));
  if (!file.open(QIODevice::ReadOnly)) return;
  for (const QString& text : QString::fromUtf8(file.readAll()).split('\f', Qt::SkipEmptyParts)) {
    topics_.push_back(ParseTopic(text));
  }
  std::sort(topics_.begin(), topics_.end(),
            [](const HelpTopic& a, const HelpTopic& b) { return a.title < b.title; });
}

const HelpTopic* HelpFile::Named(const QString& name) const {
  for (const HelpTopic& topic : topics_) {
    if (topic.name == name) return &topic;
  }
  return nullptr;
}

const HelpTopic* HelpFile::OfContext(int context) const {
  for (const HelpTopic& topic : topics_) {
    if (std::count(topic.contexts.begin(), topic.contexts.end(), context) > 0) return &topic;
  }
  return nullptr;
}

std::vector<const HelpTopic*> HelpFile::Search(const QString& query) const {
  // An empty query gives no words, and then every topic is found.
  const QStringList words = query.split(' ', Qt::SkipEmptyParts);
  std::vector<const HelpTopic*> found;
  for (const HelpTopic& topic : topics_) {
    if (HoldsAll(topic.markdown, words)) found.push_back(&topic);
  }
  // Stable, so both groups keep their order by title.
  std::stable_partition(found.begin(), found.end(),
                        [&](const HelpTopic* topic) { return HoldsAll(topic->title, words); });
  return found;
}

}  // namespace nuvel
