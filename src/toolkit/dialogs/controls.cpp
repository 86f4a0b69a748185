/*
 * Keeps each control's number in a dynamic property of its widget and finds controls by walking
 * the widget tree and comparing numbers. Text goes through the Qt property that suits the kind of
 * widget, except where an edit class brings a text function of its own.
 */
#include "toolkit/dialogs/controls.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QVariant>
#include <stdexcept>

#include "core/base/format.h"
#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/multi_line_edit.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

constexpr char kIdProperty[] = "controlId";

void CollectControls(const QWidget* parent, std::vector<QWidget*>& controls) {
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A nested dialog is a form of its own whose ids may repeat those of this one, so the walk
    // stays out of it.
    if (!child || qobject_cast<QDialog*>(child)) continue;
    if (ControlId(child) != kNoControlId) controls.push_back(child);
    // Goes on below widgets without a number too, as a plain container may hold numbered controls.
    CollectControls(child, controls);
  }
}

const char* TextProperty(const QWidget* control) {
  if (qobject_cast<const QGroupBox*>(control)) return "title";
  if (qobject_cast<const QComboBox*>(control)) return "currentText";
  return "text";
}

}  // namespace

void SetControlId(QWidget* control, int id) { control->setProperty(kIdProperty, id); }

// A widget that was never numbered gives an invalid QVariant, which toInt turns into 0, that is
// kNoControlId.
int ControlId(const QWidget* control) { return control->property(kIdProperty).toInt(); }

std::vector<QWidget*> ControlsOf(const QWidget* form) {
  std::vector<QWidget*> controls;
  CollectControls(form, controls);
  return controls;
}

// If two controls share an id, the first in depth-first order wins.
QWidget* FindControl(const QWidget* form, int id) {
  for (QWidget* control : ControlsOf(form)) {
    if (ControlId(control) == id) return control;
  }
  return nullptr;
}

void ThrowMissingControl(int id) {
  throw std::logic_error(FormatString("The dialog has no such control: %d", id));
}

std::string GetControlText(const QWidget* control) {
  if (const auto* edit = dynamic_cast<const MultiLineEdit*>(control)) return edit->GetText();
  return FromQt(control->property(TextProperty(control)).toString());
}

void SetControlText(QWidget* control, std::string_view text) {
  if (auto* edit = dynamic_cast<YEdit*>(control)) return edit->SetText(text);
  if (auto* edit = dynamic_cast<MultiLineEdit*>(control)) return edit->SetText(text);
  control->setProperty(TextProperty(control), ToQt(text));
}

}  // namespace nuvel
