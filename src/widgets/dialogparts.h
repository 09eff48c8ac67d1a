#pragma once

// Parts the record dialogs share: the base class with the dialog's look,
// language section, title and centring; the rows of bold label panels and
// the OK footer; item lists that follow the language; and spin boxes that
// keep their loaded value when the user clears them.

#include "base/displayformat.h"
#include "database/names.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSize>
#include <QSpinBox>
#include <QString>
#include <QStringList>

#include <utility>

class GridView;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class DatabaseDocument;
class LanguageController;
struct Database;

// A list whose item positions are the codes of a field. A loaded code
// without an item shows nothing chosen. What OK stores: the loaded code,
// item or not, while the user left the list as it was loaded; else the
// chosen position, or 255 for nothing chosen.
class CodeList : public QComboBox {
public:
    explicit CodeList(QWidget* parent = nullptr) : QComboBox(parent) {}

    void loadCode(int code);
    uint8_t storedCode() const;

private:
    int m_loadedCode = 0;
    int m_loadedPosition = -1;
};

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
    // Centred on the main window, the focus on the first field, at each
    // showing.
    void setVisible(bool visible) override;

    LanguageController* dkLC = nullptr;

protected:
    // Reads the records from document and stores them through it; parent
    // is the window the dialog centres on.
    RecordDialog(DatabaseDocument& document, QWidget* parent, const QString& objectName,
                 const QString& caption);

    // The dialog's layout: the rows, under them the bevel "Bevel1" and the
    // OK button buttonName (caption "<buttonName>.Caption"), at the right or
    // centred. The border is fixed at the size the texts need.
    struct OkFooter {
        QVBoxLayout* layout;
        QFrame* bevel;
        QPushButton* button;
    };
    OkFooter layOutWithOk(QGridLayout* rows, const QString& buttonName, bool centred = false);
    // "<ConstText(captionName)> (n)" for the record at index, n from 1.
    void setRecordTitle(const char* captionName, int index);

    DatabaseDocument& m_document;
    const Database& m_db;

private:
    void focusFirstField();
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
// when the box interprets its text. The loaded value is shown and given
// back as it is, even outside the limits, until the user changes it; a
// text the user cleared gives back the loaded value too, so an emptied
// field stores what the record held.

template <class Box> class SpinEdit : public Box {
public:
    using Value = decltype(std::declval<const Box&>().value());

    explicit SpinEdit(QWidget* parent = nullptr) : Box(parent) {
        this->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // Typing changes the field; emptying it brings the loaded value back.
        QObject::connect(this->lineEdit(), &QLineEdit::textEdited, this,
                         [this] { m_edited = !isCleared(); });
        QObject::connect(this, &Box::valueChanged, this, [this](Value v) {
            if (v != m_shown)
                m_edited = true;
        });
    }

    // Sets the value; the box shows it as it is, also beyond the limits.
    void load(Value v) {
        m_loaded = v;
        m_edited = true; // plain texts while the box takes the value
        this->setValue(qBound(this->minimum(), v, this->maximum()));
        m_shown = this->value(); // within the limits, as the box rounds it
        m_edited = false;
        this->setValue(m_shown); // shown again, now as loaded
    }
    Value loadedValue() const { return m_loaded; }

    bool isCleared() const { return this->cleanText().trimmed().isEmpty(); }

    // The value as the dialog stores it: the pending text interpreted
    // first, as leaving the box would.
    Value fieldValue() {
        if (isCleared() || !m_edited)
            return m_loaded;
        this->interpretText();
        return m_edited ? this->value() : m_loaded;
    }

    void setDisplayFormat(const QString& format) {
        // The box shows the number and its decimals itself.
        const DisplayFormat parsed = DisplayFormat::parse(format);
        this->setPrefix(parsed.prefix);
        this->setSuffix(parsed.suffix);
    }

    void stepBy(int steps) override {
        m_edited = true;
        Box::stepBy(steps);
    }

protected:
    QString textFromValue(Value v) const override {
        return Box::textFromValue(!m_edited && v == m_shown ? m_loaded : v);
    }
    Value valueFromText(const QString& text) const override {
        return isLoadedText(text) ? m_shown : Box::valueFromText(text);
    }
    QValidator::State validate(QString& input, int& pos) const override {
        return isLoadedText(input) ? QValidator::Acceptable : Box::validate(input, pos);
    }
    void fixup(QString& input) const override {
        if (numberOf(input).trimmed().isEmpty())
            input = this->prefix() + Box::textFromValue(m_loaded) + this->suffix();
        else
            Box::fixup(input);
    }

private:
    QString numberOf(const QString& text) const {
        QString number = text;
        if (!this->prefix().isEmpty() && number.startsWith(this->prefix()))
            number.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && number.endsWith(this->suffix()))
            number.chop(this->suffix().size());
        return number;
    }
    // The loaded value's text while the user has not changed the field: a
    // value beyond the limits is then accepted as the loaded one.
    bool isLoadedText(const QString& text) const {
        return !m_edited && numberOf(text).trimmed() == Box::textFromValue(m_loaded);
    }

    Value m_loaded{};
    Value m_shown{}; // the loaded value within the limits
    bool m_edited = false;
};

using IntSpinEdit = SpinEdit<QSpinBox>;
using RealSpinEdit = SpinEdit<QDoubleSpinBox>;
