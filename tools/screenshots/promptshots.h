#pragma once

#include <QString>

class Tf_main;

// The message boxes and file dialogs in every language of the language box,
// as PNG files in dir; the dialogs open in programFolder. False when a
// picture could not be written.
bool ShootPrompts(Tf_main* w, const QString& programFolder, const QString& dir);
