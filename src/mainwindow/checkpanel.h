#pragma once

// The check panel: a dockable list of the database's problems (kind,
// record, short text in the current language), following the checker.
// A double-click asks the window to show the problem's record.

#include "check/checkrules.h"

#include <QDockWidget>

class CheckProblemModel;
class DatabaseChecker;
class DatabaseDocument;
class LanguageController;
class QLabel;
class QTreeView;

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
    QLabel* m_noProblems;
};
