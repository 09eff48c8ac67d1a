#pragma once

// The Export to Excel command: the page in front written as an .xls file
// under a name the user confirms.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

struct FileDialogSpec;
class GridView;
class Prompts;
class QTabWidget;
class QWidget;

class ExcelExportCommand : public QObject {
public:
    // grids: the pages' grids in tab order (channels, transponders,
    // satellites, LNBs); saveDialog: the save dialog's settings as
    // translated when asked. window parents the dialogs.
    ExcelExportCommand(const QTabWidget& pages, const std::array<GridView*, 4>& grids,
                       Prompts& prompts, std::function<FileDialogSpec()> saveDialog,
                       QWidget& window);

    void run();

private:
    const QTabWidget& m_pages;
    std::array<GridView*, 4> m_grids;
    Prompts& m_prompts;
    std::function<FileDialogSpec()> m_saveDialog;
    QWidget& m_window;
    QString m_exportName;
};
