// Export to Excel of the main window.
#include "mainwindow/exportexcel.h"

#include "widgets/grid/gridview.h"

#include <QHeaderView>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

std::function<QDate()> ExportExcelToday = [] { return QDate::currentDate(); };

namespace {
// Fixed, not translated.
const char* const kSuffixes[] = {"Channels.xls", "TPs.xls", "Satellites.xls", "LNBs.xls"};

// The last `digits` digits of n + offset, so a short number keeps its
// leading zeros.
QString lastDigits(int n, int offset, int digits) {
    return QString::number(n + offset).right(digits);
}
} // namespace

QString ExportFileName(const QDate& date, int page) {
    if (page < 0 || page >= int(std::size(kSuffixes)))
        return {};
    return lastDigits(date.year(), 10000, 4) + u'_' + lastDigits(date.month(), 100, 2) + u'_' +
           lastDigits(date.day(), 100, 2) + QStringLiteral("_Dishpoint_") +
           QLatin1String(kSuffixes[page]);
}

QString XlsFileName(const QString& chosen) {
    qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    nameStart = std::max(nameStart, chosen.lastIndexOf(u'\\') + 1);
#endif
    const qsizetype dot = chosen.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? chosen.left(dot) : chosen;
    // ".XLS" as typed: on a case-sensitive disk ".xls" would be another file
    // than the one the dialog asked about replacing.
    if (dot >= nameStart &&
        chosen.mid(dot + 1).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return chosen;
    return stem + QStringLiteral(".xls");
}

XlsSheet SheetFromGrid(const GridView& grid, const QString& sheetName) {
    const RowStore& store = *grid.store();
    const GridProxy& proxy = *grid.proxy();
    const QHeaderView& header = *grid.horizontalHeader();

    // Visible columns in the order they stand on screen.
    std::vector<int> columns;
    for (int v = 0; v < header.count(); ++v) {
        const int c = header.logicalIndex(v);
        if (c >= 0 && c < store.columnCountTotal() && !grid.isColumnHidden(c))
            columns.push_back(c);
    }

    XlsSheet sheet;
    sheet.name = XlsValidSheetName(sheetName);
    for (int c : columns)
        sheet.header.append(proxy.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());

    const int rows = proxy.rowCount();
    sheet.rows.reserve(size_t(rows));
    for (int p = 0; p < rows; ++p) {
        const int record = proxy.mapToSource(proxy.index(p, 0)).row();
        QStringList cells;
        cells.reserve(qsizetype(columns.size()));
        for (int c : columns)
            cells.append(store.displayText(record, c));
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}
