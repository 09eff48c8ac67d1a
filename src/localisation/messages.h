#pragma once

// Named message constants: texts the code produces at run time, each with a
// default English text and a current text that a language may replace.

#include <QHash>
#include <QString>
#include <QStringList>

// Current text of the named constant. An unknown name is a programming
// error and aborts.
QString ConstText(const char* name);
QString ConstText(const QString& name);

namespace MessageConstants {
// All names, table order.
const QStringList& names();
// The 53 grid filter texts.
const QStringList& filterNames();
// The names of the undo steps, beside the table: a language sets them and
// ConstText gives them like any other constant.
const QStringList& stepNames();
// The texts of the check, the delete cascade and the copy, beside the
// table like the step names.
const QStringList& checkNames();
QString defaultText(const QString& name);
bool contains(const QString& name);
// Sets the current text of every named constant present in texts; names not
// in the table are ignored. Constants not in texts keep their default.
void apply(const QHash<QString, QString>& texts);
// Every current text back to its default.
void resetToDefaults();
} // namespace MessageConstants
