#pragma once

// The check panel: a dockable list of the database's problems (kind,
// record, short text in the current language), following the checker.
// The list sorts by any column and shows all kinds or one; its shown rows
// go to the clipboard as tab-separated text or to a CSV file. A
// double-click asks the window to show the problem's record.

#include "check/checkrules.h"

#include <QDockWidget>
#include <QString>

#include <functional>
#include <optional>

class CheckProblemModel;
class DatabaseChecker;
class DatabaseDocument;
struct FileDialogSpec;
class LanguageController;
class Prompts;
class QAction;
class QComboBox;
class QLabel;
class QTreeView;

class CheckPanel : public QDockWidget {
    Q_OBJECT
public:
    // Object names dpCheck and, for the list, cxGTV_Check; the kind filter
    // cxCB_CheckKind, the commands aCheckCopy and aCheckSave. saveDialog:
    // the Save as Text dialog's settings as translated when asked.
    CheckPanel(const DatabaseDocument& document, const DatabaseChecker& checker,
               LanguageController& language, Prompts& prompts,
               std::function<FileDialogSpec()> saveDialog, QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    CheckProblemModel* model() const { return m_model; }

signals:
    void problemActivated(const CheckProblem& problem);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rowsAboutToChange();
    void rowsChanged();
    void updateKinds();
    void fitKindColumn();
    void kindChosen(int index);
    void copyShown();
    void saveShown();

    Prompts& m_prompts;
    std::function<FileDialogSpec()> m_saveDialog;
    CheckProblemModel* m_model;
    QTreeView* m_view;
    QLabel* m_noProblems;
    QLabel* m_showLabel;
    QComboBox* m_kindBox;
    QAction* m_copyAction;
    QAction* m_saveAction;
    QString m_allKindsText;
    QString m_saveName;
    // The current row across a refresh: its problem when it stays.
    std::optional<CheckProblem> m_currentProblem;
    int m_currentRow = -1;
    bool m_rowsPending = false;
};
