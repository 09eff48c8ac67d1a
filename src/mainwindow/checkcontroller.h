#pragma once

// The check of the database in the window: the checker follows the
// document from the start (loads included), the panel lists its problems,
// the status bar counts them, a problem's record is shown on request.
// Nothing is refused on their account. The compare window works on the
// same checker.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

struct CheckProblem;
class CheckPanel;
class CompareWindow;
class DatabaseChecker;
class DatabaseDocument;
struct FileDialogSpec;
class GridView;
class LanguageController;
class Prompts;
class QMainWindow;
class QTabWidget;
class QToolButton;

class CheckController : public QObject {
public:
    // The panel docks at the bottom of window, hidden; problemsButton shows
    // the count and opens the panel; pages and their grids (in tab order:
    // channels, transponders, satellites, LNBs) show a problem's record.
    // compareDialog, saveTextDialog: the settings of Compare's open dialog
    // and of the panel's save dialog, as translated when asked.
    CheckController(QMainWindow& window, DatabaseDocument& document, Prompts& prompts,
                    LanguageController& language, QToolButton& problemsButton, QTabWidget& pages,
                    const std::array<GridView*, 4>& grids,
                    std::function<FileDialogSpec()> compareDialog,
                    std::function<FileDialogSpec()> saveTextDialog);

    CompareWindow& compareWindow() const { return *m_compareWindow; }

    // Check: the panel in front.
    void showPanel();
    // Compare...: another file chosen, then the compare window.
    void compare();

private:
    void updateProblemCount();
    void showProblem(const CheckProblem& problem);

    QMainWindow& m_window;
    Prompts& m_prompts;
    QToolButton& m_problemsButton;
    QTabWidget& m_pages;
    std::array<GridView*, 4> m_grids;
    std::function<FileDialogSpec()> m_compareDialog;
    DatabaseChecker* m_checker = nullptr;
    CheckPanel* m_panel = nullptr;            // dpCheck
    CompareWindow* m_compareWindow = nullptr; // F_Compare
    QString m_openCompareName;
};
