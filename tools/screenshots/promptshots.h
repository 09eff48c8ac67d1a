#pragma once

#include <QString>

class MainWindow;

// The message boxes and file dialogs in every language of the language box,
// as PNG files in dir; the dialogs open in programFolder. False when a
// picture could not be written.
bool ShootPrompts(MainWindow* w, const QString& programFolder, const QString& dir);
