#pragma once

// The check's problems as rows of kind, record and short text, in the
// current language.

#include "check/checkrules.h"

#include <QAbstractTableModel>
#include <QString>

class DatabaseChecker;
class DatabaseDocument;

// The problems as rows; texts are made when a row is shown, so a change
// costs a reset, not a pass over every problem.
class CheckProblemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CheckProblemModel(const DatabaseDocument& document, const DatabaseChecker& checker,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setCaption(int column, const QString& caption);
    // After the problems or the language changed.
    void refresh();
    const CheckProblem* problemAt(int row) const;

private:
    const DatabaseDocument& m_document;
    const DatabaseChecker& m_checker;
    QString m_captions[3];
};
