#pragma once

// The custom filter dialog of a column: two terms, each an operator and a
// value, joined by AND or OR. Every text comes from the message constants
// when the dialog is built, so it speaks the language of that moment.

#include "widgets/grid/columncondition.h"

#include <QDialog>

class Prompts;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CustomFilterDialog : public QDialog {
    Q_OBJECT
public:
    // values: what the value boxes offer. current fills the dialog; a value
    // or blank condition shows as the term it amounts to.
    CustomFilterDialog(const GridColumn& column, const QStringList& values,
                       const ColumnCondition& current, Prompts& prompts, QWidget* parent = nullptr);

    // The condition the controls describe (none when no term is used).
    ColumnCondition condition() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The OK button: a value that does not fit the column is reported and
    // the dialog stays open; otherwise it closes accepted.
    void okClicked();
    void setTerm(int i, const FilterTerm& term);
    FilterTerm term(int i) const;
    void updateValueBox(int i);

    GridColumn m_column;
    Prompts& m_prompts;
    QLabel* m_rowsLabel;
    QLabel* m_columnLabel;
    QComboBox* m_operator[2]; // operator1, operator2
    QComboBox* m_value[2];    // value1, value2
    QRadioButton* m_and;
    QRadioButton* m_or;
    QLabel* m_hint[2];
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
