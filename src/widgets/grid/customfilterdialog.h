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
    // The OK button: a value that does not fit the column is reported and
    // the dialog stays open; otherwise it closes accepted.
    void okClicked();

    QComboBox* operatorBox(int term) const { return m_operator[term]; }
    QComboBox* valueBox(int term) const { return m_value[term]; }
    QRadioButton* andButton() const { return m_and; }
    QRadioButton* orButton() const { return m_or; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setTerm(int i, const FilterTerm& term);
    FilterTerm term(int i) const;
    void updateValueBox(int i);

    GridColumn m_column;
    Prompts& m_prompts;
    QLabel* m_rowsLabel;
    QLabel* m_columnLabel;
    QComboBox* m_operator[2];
    QComboBox* m_value[2];
    QRadioButton* m_and;
    QRadioButton* m_or;
    QLabel* m_hint[2];
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
