#pragma once

#include <string>
#include <string_view>

namespace nuvel {

enum class TaskKind { NewGroups, NewArticles, Retrieve, PostArticle, SendMail };

enum class StatusKind {
  Live,      // Takes the status bar.
  Quiet,     // Live, and not logged.
  Blocking,  // Live, and painted before the long work that it announces.
  Final,     // Gives way to another connection's live text.
};

// What a task may ask of the connection that runs it.
class TaskReporter {
 public:
  virtual void SetStatus(std::string_view text, StatusKind kind) = 0;
  // To the logs only.
  virtual void Trace(std::string_view text) = 0;
  // In the online error box; the task goes on.
  virtual void ShowError(const std::string& reason) = 0;

 protected:
  ~TaskReporter() = default;
};

// One piece of online work. An exception from any of its operations ends it: the connection shows
// the error, calls Abort and deletes the task.
class Task {
 public:
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  TaskKind Kind() const { return kind_; }
  bool NeedsConnection() const { return needsConnection_; }
  // Whether the user is waiting to read its result.
  virtual bool HasPriority() const { return false; }
  // Called just before a task is deleted because it failed or was stopped.
  virtual void Abort() {}

 protected:
  explicit Task(TaskKind kind, bool needsConnection = true)
      : kind_(kind), needsConnection_(needsConnection) {}

 private:
  TaskKind kind_;
  bool needsConnection_;
};

}  // namespace nuvel
