#pragma once

class QWidget;

namespace nuvel {

// On OK the settings are written, and WM_SETTINGS_CHANGED is sent even when none has changed.
void RunPreferences(QWidget* parent);

}  // namespace nuvel
