#pragma once

#include <QSize>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;
class RecordDialog;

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
