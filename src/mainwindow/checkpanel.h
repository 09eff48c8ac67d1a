#pragma once

// The check panel: a dockable list of the database's problems (kind,
// record, short text in the current language), following the checker.
// A double-click asks the window to show the problem's record.

#include "check/checkrules.h"

#include <QAbstractTableModel>
#include <QDockWidget>

class DatabaseChecker;
class DatabaseDocument;
class LanguageController;
class QTreeView;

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

class CheckPanel : public QDockWidget {
    Q_OBJECT
public:
    // Object names dpCheck and, for the list, cxGTV_Check.
    CheckPanel(const DatabaseDocument& document, const DatabaseChecker& checker,
               LanguageController& language, QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    CheckProblemModel* model() const { return m_model; }

signals:
    void problemActivated(const CheckProblem& problem);

private:
    void problemsChanged();

    CheckProblemModel* m_model;
    QTreeView* m_view;
};
