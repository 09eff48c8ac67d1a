#pragma once

// Parts the record dialogs share: the dialog's look, the label panels, the
// lists, the bevel and the OK button, and the fill of lists with names.

#include "database/names.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

class CodeList;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace DialogParts {
// Height of a row: label panel and control alike.
constexpr int RowHeight = 24;
constexpr int LabelWidth = 104;
constexpr int ControlWidth = 210;

// Calibri, fixed dialog border without minimise or maximise.
void setUpDialog(QDialog* dialog);
// The shaded panel with the bold caption left of a control.
QLabel* labelPanel(const QString& objectName, QWidget* parent);
// A fixed drop-down list.
QComboBox* fixedList(const QString& objectName, QWidget* parent);
// A fixed list whose positions are the stored codes.
CodeList* codeList(const QString& objectName, QWidget* parent);
// The horizontal bevel above the OK button, and the button.
QFrame* bevel(const QString& objectName, QWidget* parent);
QPushButton* okButton(const QString& objectName, QWidget* parent);
// Replaces the texts of a list and keeps its position, without change events.
void setItems(QComboBox* box, const QStringList& items);
// Puts the dialog in the middle of its parent window.
void centreOnParent(QDialog* dialog);
// A hidden control keeps its place in the layout: the dialog does not jump.
void keepPlaceWhenHidden(QWidget* w);
// A value meant to be read but not changed: a light grey field with the
// usual dark text, where a disabled control would grey the text out too.
void setReadOnlyLook(QWidget* w, bool readOnly);
bool isReadOnly(const QWidget* w);
// Replaces the items of a list with names (the part of fillNames that
// needs no template).
void setNames(QComboBox* box, const QStringList& names);

// The names of the first count records of a table.
template <class Table> void fillNames(QComboBox* box, const Table& table, int count) {
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << UnpackName(table[size_t(i)].Name);
    setNames(box, names);
}

// The record at index, or a blank one for an index outside the table.
template <class Table> typename Table::value_type recordOrBlank(const Table& table, int index) {
    if (index >= 0 && size_t(index) < table.size())
        return table[size_t(index)];
    return {};
}
} // namespace DialogParts
