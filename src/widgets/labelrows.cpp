#include "widgets/labelrows.h"

#include "localisation/languagecontroller.h"
#include "widgets/dialogparts.h"
#include "widgets/recorddialog.h"

#include <QGridLayout>
#include <QLabel>

LabelRows::LabelRows(RecordDialog* dialog) : LabelRows(dialog, QSize()) {}

LabelRows::LabelRows(RecordDialog* dialog, QSize controlSize)
    : m_dialog(dialog), m_grid(new QGridLayout), m_controlSize(controlSize) {
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(8);
}

QLabel* LabelRows::add(const QString& labelName, const QString& caption, QWidget* control) {
    return addAt(m_next++, 0, labelName, caption, control);
}

QLabel* LabelRows::addAt(int row, int gridColumn, const QString& labelName, const QString& caption,
                         QWidget* control) {
    QLabel* panel = DialogParts::labelPanel(labelName, m_dialog);
    m_dialog->languageController()->registerText(labelName + QStringLiteral(".Caption"), caption,
                                                 [panel](const QString& t) { panel->setText(t); });
    if (m_controlSize.isValid()) {
        control->setFixedSize(m_controlSize);
    } else {
        control->setFixedHeight(DialogParts::RowHeight);
        control->setMinimumWidth(DialogParts::ControlWidth);
    }
    m_grid->addWidget(panel, row, gridColumn);
    m_grid->addWidget(control, row, gridColumn + 1);
    return panel;
}
