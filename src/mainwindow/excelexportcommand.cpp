#include "mainwindow/excelexportcommand.h"

#include "base/result.h"
#include "mainwindow/exportexcel.h"
#include "widgets/grid/gridview.h"
#include "widgets/prompts.h"

#include <QDate>
#include <QTabWidget>

#include <utility>

ExcelExportCommand::ExcelExportCommand(const QTabWidget& pages,
                                       const std::array<GridView*, 4>& grids, Prompts& prompts,
                                       std::function<FileDialogSpec()> saveDialog, QWidget& window)
    : QObject(&window), m_pages(pages), m_grids(grids), m_prompts(prompts),
      m_saveDialog(std::move(saveDialog)), m_window(window) {}

void ExcelExportCommand::run() {
    const QDate today = ExportExcelToday();
    const int page = m_pages.currentIndex();
    if (page < 0 || page >= int(m_grids.size()))
        return;
    m_exportName = ExportFileName(today, page);
    const QString chosen = m_prompts.saveFileName(&m_window, m_saveDialog(), m_exportName);
    if (chosen.isEmpty())
        return;
    const Result written =
        WriteXls(XlsFileName(chosen), SheetFromGrid(*m_grids[size_t(page)], m_pages.tabText(page)));
    if (!written) {
        QString message = QStringLiteral("Error write XLS file");
        if (!written.error.isEmpty())
            message += QStringLiteral(": ") + written.error;
        m_prompts.showError(&m_window, message);
    }
}
