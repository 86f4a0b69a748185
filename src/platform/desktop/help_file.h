#pragma once

#include <QString>
#include <string>
#include <vector>

namespace nuvel {

struct HelpTopic {
  QString name;  // What links call it, such as "keys.md".
  QString title;
  QString markdown;
  std::vector<int> contexts;
};

// The topics of a help file. One that cannot be read has none.
class HelpFile {
 public:
  explicit HelpFile(const std::string& path);

  const std::vector<HelpTopic>& Topics() const { return topics_; }
  // Null when there is none.
  const HelpTopic* Named(const QString& name) const;
  const HelpTopic* OfContext(int context) const;
  // The topics that hold every word of the query, those with all of it in their title first.
  std::vector<const HelpTopic*> Search(const QString& query) const;

 private:
  std::vector<HelpTopic> topics_;
};

}  // namespace nuvel
