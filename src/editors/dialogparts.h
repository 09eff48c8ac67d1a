#pragma once

// Parts the record dialogs share: the base class with the dialog's look,
// language section, title and centring; the rows of bold label panels and
// the OK footer; item lists that follow the language; and spin boxes that
// keep their loaded value when the user clears them.

#include "database/names.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QSize>
#include <QSpinBox>
#include <QString>
#include <QStringList>

#include <utility>

class QComboBox;
class GridView;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class LanguageController;
class Tf_main;
struct Database;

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
// The horizontal bevel above the OK button, and the button.
QFrame* bevel(const QString& objectName, QWidget* parent);
QPushButton* okButton(const QString& objectName, QWidget* parent);
// Replaces the texts of a list and keeps its position, without change events.
void setItems(QComboBox* box, const QStringList& items);
// Puts the dialog in the middle of its parent window.
void centreOnParent(QDialog* dialog);
// A hidden control keeps its place in the layout: the dialog does not jump.
void keepPlaceWhenHidden(QWidget* w);
// Position of a stored code in its list; nothing (-1) for a code without an
// item.
int positionOf(int code, const QComboBox* box);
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

// A dialog of the main window editing part of the database: the dialog look,
// a language controller whose section is the object name, with the title
// registered as "<objectName>.Caption", and centring at each showing.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    // Centred on the main window at each showing.
    void setVisible(bool visible) override;

    LanguageController* dkLC = nullptr;

protected:
    RecordDialog(Database& db, Tf_main& main, const QString& objectName, const QString& caption);

    // The dialog's layout: the rows, under them the bevel "Bevel1" and the
    // OK button buttonName (caption "<buttonName>.Caption"), at the right or
    // centred.
    struct OkFooter {
        QVBoxLayout* layout;
        QFrame* bevel;
        QPushButton* button;
    };
    OkFooter layOutWithOk(QGridLayout* rows, const QString& buttonName, bool centred = false);
    // Fixes the border at the size the layout asks for now.
    void fixSize();
    // "<ConstText(captionName)> (n)" for the record at index, n from 1.
    void setRecordTitle(const char* captionName, int index);

    // The grid after OK: the stored record's row written again, or, when the
    // user gave the record another number, the record moved there, the grid
    // refilled and the moved record focused.
    void refreshRow(GridView* grid, int index, void (Tf_main::*fillRow)(int));
    void moveRecord(GridView* grid, int from, int to, void (*move)(Database&, int, int),
                    void (Tf_main::*refillGrid)());

    Database& m_db;
    Tf_main& m_main;
};

// The rows of a dialog: a bold label panel with its translated caption
// ("<labelName>.Caption") left of each control, evenly spaced in a grid.
class LabelRows {
public:
    // Controls RowHeight high and at least ControlWidth wide: they take the
    // width of their column.
    explicit LabelRows(RecordDialog* dialog);
    // Controls of one fixed size.
    LabelRows(RecordDialog* dialog, QSize controlSize);

    QGridLayout* grid() const { return m_grid; }

    // The next row.
    QLabel* add(const QString& labelName, const QString& caption, QWidget* control);
    // A row of a column pair: the panel in gridColumn, the control after it.
    QLabel* addAt(int row, int gridColumn, const QString& labelName, const QString& caption,
                  QWidget* control);

private:
    RecordDialog* m_dialog;
    QGridLayout* m_grid;
    QSize m_controlSize; // invalid: the row height, at least ControlWidth
    int m_next = 0;
};

// A spin box: a typed value outside the limits goes to the nearest limit
// when the box interprets its text; a text the user cleared gives back the
// value the box was loaded with, so an emptied field stores what the record
// held.

// Prefix and suffix around the number of a display format: "0 MHz" gives
// "" and " MHz", "0.0 °" gives "" and " °". A format without a digit
// placeholder has neither.
inline std::pair<QString, QString> DisplayFormatAffixes(const QString& format) {
    const auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#'; };
    qsizetype start = 0;
    while (start < format.size() && !isPlaceholder(format.at(start)))
        ++start;
    if (start == format.size())
        return {};
    qsizetype end = start;
    while (end < format.size() &&
           (isPlaceholder(format.at(end)) || format.at(end) == u'.' || format.at(end) == u','))
        ++end;
    return {format.left(start), format.mid(end)};
}

template <class Box> class SpinEdit : public Box {
public:
    using Value = decltype(std::declval<const Box&>().value());

    explicit SpinEdit(QWidget* parent = nullptr) : Box(parent) {
        this->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }

    // Sets the value; what the limits make of it is the loaded value.
    void load(Value v) {
        this->setValue(v);
        m_loaded = this->value();
    }
    Value loadedValue() const { return m_loaded; }

    bool isCleared() const { return this->cleanText().trimmed().isEmpty(); }

    // The value as the dialog stores it: the pending text interpreted
    // first, as leaving the box would.
    Value fieldValue() {
        if (isCleared())
            return m_loaded;
        this->interpretText();
        return this->value();
    }

    void setDisplayFormat(const QString& format) {
        const auto affixes = DisplayFormatAffixes(format);
        this->setPrefix(affixes.first);
        this->setSuffix(affixes.second);
    }

protected:
    void fixup(QString& input) const override {
        QString number = input;
        if (!this->prefix().isEmpty() && number.startsWith(this->prefix()))
            number.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && number.endsWith(this->suffix()))
            number.chop(this->suffix().size());
        if (number.trimmed().isEmpty())
            input = this->prefix() + this->textFromValue(m_loaded) + this->suffix();
        else
            Box::fixup(input);
    }

private:
    Value m_loaded{};
};

using IntSpinEdit = SpinEdit<QSpinBox>;
using RealSpinEdit = SpinEdit<QDoubleSpinBox>;
