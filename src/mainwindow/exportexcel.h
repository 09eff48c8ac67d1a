#pragma once

// Export to Excel: the offered file name, the name actually written, and the
// sheet made from what a grid shows.

#include "platform/xlswriter.h"

#include <QDate>
#include <QString>

#include <functional>

class GridView;

// Today's local date for the offered name; tests replace it.
extern std::function<QDate()> ExportExcelToday;

// "2018_02_19_Dishpoint_Channels.xls" for page 0 (channels), 1 (TPs),
// 2 (satellites) or 3 (LNBs); empty for any other page.
QString ExportFileName(const QDate& date, int page);

// The chosen name with its extension replaced by ".xls" (added when it has
// none), in the same folder.
QString XlsFileName(const QString& chosen);

// The visible columns with their captions as the header, then every row the
// grid shows under its filter, in its display order, each cell as displayed.
// The selection plays no part.
XlsSheet SheetFromGrid(const GridView& grid, const QString& sheetName);
