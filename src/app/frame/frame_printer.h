#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace nuvel {

// The printer of the frame. It keeps the user's choices until the system's default printer changes.
class FramePrinter {
 public:
  explicit FramePrinter(QWidget* frame);
  ~FramePrinter();

  QPrinter& Get();
  void Setup();
  void Print(const std::function<void(QPrinter&)>& printout);

 private:
  QWidget* frame_;
  std::unique_ptr<QPrinter> printer_;
  QString defaultName_;
};

}  // namespace nuvel
